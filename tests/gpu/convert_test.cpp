// Conversion runner and component text rules.

#include "gpu_fixture.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

namespace orvu::gpu3d {
namespace {

using namespace test;

const std::string URL = "file:///c/d/";

// Reorders the switches: _inline_text takes shadow first, then keep_pbr and gate. The "sc" passed
// here is what turns an id such as scene into sc_scene in the output.
std::string rewrite(const std::string& t, bool keep_pbr = false, bool gate = false, bool shadow = true) {
  return _inline_text(t, "sc", URL, shadow, keep_pbr, gate);
}

TEST(InlineComponent, MaterialRulesInBothForms) {
  struct Case {
    std::string in;
    bool keep_pbr;
    std::vector<std::string> has, lacks;
  };
  // With keep_pbr off, full metalness falls to 0.0 and the roughness of 1 beside it to 0.85, but a
  // metalness of 0.2 leaves even a roughness of 1.0 alone. Maps go in both forms, and with
  // keep_pbr on the map and the metalness stay.
  const std::vector<Case> cases = {
      {"PrincipledMaterial {\n    metalness: 1.0\n    roughness: 1\n}\n", false,
       {"metalness: 0.0", "roughness: 0.85\n"}, {"metalness: 1"}},
      {"PrincipledMaterial {\n    metalness: 0.2\n    roughness: 1.0\n}\n", false, {"metalness: 0.2", "roughness: 1.0"}, {}},
      // The word form of the maps and the block form Qt 6.4 writes.
      {"PrincipledMaterial {\n    metalnessMap: tex1\n    roughnessMap: Texture {\n        source: \"maps/r.png\"\n    }\n    metalness: 1\n}\n",
       false, {"metalness: 0"}, {"metalnessMap", "roughnessMap", "maps/r.png"}},
      {"PrincipledMaterial {\n    metalnessMap: Texture {\n        source: \"maps/m.png\"\n    }\n    metalness: 1\n}\n", true,
       {"metalnessMap: Texture", "metalness: 1"}, {}},
      {"Node {\n    DirectionalLight {\n        brightness: 3\n    }\n    PointLight {\n    }\n}\n", false,
       {"PointLight"}, {"DirectionalLight"}},
  };
  for (const auto& c : cases) {
    const std::string out = rewrite(c.in, c.keep_pbr);
    // This is a substring search, so "metalness: 0" is also met by "metalness: 0.0".
    for (const auto& h : c.has) EXPECT_NE(out.find(h), std::string::npos) << h << " in\n" << out;
    for (const auto& l : c.lacks) EXPECT_EQ(out.find(l), std::string::npos) << l << " in\n" << out;
  }
}

TEST(InlineComponent, GlassRuleReadsFactorAndHexAlpha) {
  struct Case {
    std::string mat;
    bool unlit;
  };
  // The cut lies between 0.59, which goes unlit, and 0.6, which does not. A colour with no alpha,
  // or one that is not a number, leaves the material lit.
  const std::vector<Case> cases = {
      {"baseColorFactor: vec4(1, 1, 1, 0.59)", true},
      {"baseColorFactor: vec4(1, 1, 1, 0.6)", false},
      {"baseColorFactor: vec4(1, 1, 1)", false},
      {"baseColorFactor: vec4(1, 1, 1, x)", false},
      {"baseColor: \"#66ffffff\"", true},   // alpha 0x66 = 0.4
      {"baseColor: \"#ccffffff\"", false},  // 0.8
      {"baseColor: \"#ffffff\"", false},
      {"lighting: PrincipledMaterial.NoLighting\n baseColor: \"#10ffffff\"", false},
  };
  for (const auto& c : cases) {
    const std::string out = _glass_nolight("PrincipledMaterial {\n " + c.mat + "\n}");
    // Counts the occurrences; the step of p past each hit keeps find from returning the same one
    // forever.
    const auto n = [&](const std::string& s) {
      std::size_t k = 0;
      for (std::size_t p = 0; (p = s.find("NoLighting", p)) != std::string::npos; ++p) ++k;
      return k;
    };
    // Compares counts because the last case already holds one NoLighting: it must not gain a
    // second, though its alpha of 0x10 is far below the cut.
    EXPECT_EQ(n(out) > n(c.mat), c.unlit) << c.mat;
  }
}

// The converter writes glTF's linear factor as the colour's digits; QML reads
// them as sRGB, which darkens and saturates every model twice over.
TEST(InlineComponent, BaseColourBecomesSrgb) {
  struct Case {
    std::string in, out;
  };
  // Each colour channel goes through the sRGB curve: 0x4f is 79/255 = 0.310, which encodes to
  // 0.592, or 151 = 0x97. 00 and ff map to themselves, and a named colour passes unchanged.
  const std::vector<Case> cases = {
      {"baseColor: \"#ffdfdfdb\"", "baseColor: \"#fff0f0ee\""},  // alpha kept
      {"baseColor: \"#80000000\"", "baseColor: \"#80000000\""},
      {"baseColor: \"#ffffff\"", "baseColor: \"#ffffff\""},
      {"baseColor: \"#4f5254\"", "baseColor: \"#979a9b\""},
      {"baseColor: \"red\"", "baseColor: \"red\""},
  };
  for (const auto& c : cases) EXPECT_EQ(_base_colour_srgb("PrincipledMaterial {\n " + c.in + "\n}"),
                                        "PrincipledMaterial {\n " + c.out + "\n}")
      << c.in;
  // The same conversion must also take place inside the full rewrite, not just when the helper is
  // called alone.
  EXPECT_NE(rewrite("PrincipledMaterial {\n    baseColor: \"#ff4f5254\"\n}\n").find("#ff979a9b"), std::string::npos);
}

TEST(InlineComponent, EmissiveDefaultAndGate) {
  const std::string plain = rewrite("PrincipledMaterial {\n    roughness: 0.5\n}\n", false, true);
  EXPECT_NE(plain.find("emissiveFactor: Qt.vector3d(0.04, 0.04, 0.04)"), std::string::npos);
  const std::string nested = rewrite("PrincipledMaterial {\n    baseColorMap: Texture { source: \"maps/a.png\" }\n}\n");
  EXPECT_EQ(nested.find("emissiveFactor"), std::string::npos);
  // The uneven spacing after the commas checks that the factor is split into numbers: each one
  // gets its own lightAmt and the separators come out even.
  const std::string gated = rewrite("PrincipledMaterial {\n    emissiveFactor: Qt.vector3d(1, 0.8,0.5)\n}\n", false, true);
  EXPECT_NE(gated.find("Qt.vector3d(1 * lightAmt, 0.8 * lightAmt, 0.5 * lightAmt)"), std::string::npos);
  // With the gate on, a factor equal to the faint 0.04 default and one with only two components
  // must both come through exactly as written.
  for (const char* keep : {"Qt.vector3d(0.04,0.04, 0.04)", "Qt.vector3d(1, 2)"}) {
    const std::string out = rewrite(std::string("PrincipledMaterial {\n    emissiveFactor: ") + keep + "\n}\n", false, true);
    EXPECT_NE(out.find(keep), std::string::npos) << out;
    EXPECT_EQ(out.find("lightAmt"), std::string::npos);
  }
}

TEST(InlineComponent, ShadowsIdsUrlsAndLineEnds) {
  const std::string src =
      "import QtQuick\r\nimport QtQuick3D\r\nNode {\r\n    id: scene\r\n    Model {\r\n        id: node1\r\n"
      "        source: \"meshes/scene.mesh\"\r\n        materials: [node1_mat, node10]\r\n    }\r\n"
      "    Texture { source: \"maps/0.png\" }\r\n}\r\n";
  const std::string out = rewrite(src, false, false, false);
  EXPECT_EQ(out.find("import"), std::string::npos);
  EXPECT_EQ(out.find('\r'), std::string::npos);
  EXPECT_NE(out.back(), '\n');
  // The match spans both lines and their indent, so the pair must stand together at the depth of
  // the Model's own properties.
  EXPECT_NE(out.find("castsShadows: false\n        receivesShadows: true"), std::string::npos);
  EXPECT_NE(out.find("id: sc_scene"), std::string::npos);
  // The newline in the pattern pins the end of the id, so a longer id that merely starts with
  // sc_node1 would not match.
  EXPECT_NE(out.find("id: sc_node1\n"), std::string::npos);
  EXPECT_NE(out.find("node10]"), std::string::npos);   // another word stays
  EXPECT_NE(out.find("node1_mat"), std::string::npos);  // so does a longer word
  // A mesh named after its model's id keeps its file URL.
  EXPECT_NE(out.find("\"file:///c/d/meshes/scene.mesh\""), std::string::npos);
  EXPECT_NE(out.find("\"file:///c/d/maps/0.png\""), std::string::npos);
  // Shadows are on here, so neither Model gains a receivesShadows line, whether it sets
  // castsShadows itself or not.
  const std::string told = rewrite("Node {\n    Model { castsShadows: false }\n    Model {\n    }\n}\n");
  EXPECT_EQ(told.find("receivesShadows"), std::string::npos);
}

// A stand-in tool that exits with `rc` after writing to its error output.
std::string fake_tool(const std::string& dir, int rc, const std::string& err) {
  const std::string p = dir + "/tool.sh";
  // The text sits in single quotes in the script, so `err` and `dir` must not contain one. Each
  // run appends a line to "runs", which lets a test count the starts.
  write_text(p, "#!/bin/sh\nprintf '%s' '" + err + "' >&2\necho run >> '" + dir + "/runs'\nexit " + std::to_string(rc) + "\n");
  // A newly written file has no execute permission, and the script could not be started without
  // it.
  fs::permissions(p, fs::perms::owner_all);
  return p;
}

// Redirects std::cerr for the life of the object. `buf` must be declared before `old`, whose
// initialiser uses it, and the destructor puts the old buffer back before `buf` is destroyed.
struct CaptureErr {
  std::stringstream buf;
  std::streambuf* old = std::cerr.rdbuf(buf.rdbuf());
  ~CaptureErr() { std::cerr.rdbuf(old); }
};

TEST(Balsam, FailuresAndModes) {
  const std::string d = fresh_dir("balsam");
  {
    set_balsam_program(d + "/missing-tool");
    CaptureErr cap;
    EXPECT_FALSE(_balsam("x.glb", d + "/out1"));
    const std::string text = cap.buf.str();
    EXPECT_EQ(text.rfind("balsam FAIL: ", 0), 0u) << text;
    // A tool that cannot be started is reported once, on a single line.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
  }
  {
    // Error output is cut at 300 bytes, a split character dropped.
    std::string err(299, 'e');
    // The character takes three bytes in UTF-8, making 302 in all; a cut at 300 leaves one stray
    // byte of it, so just the 299 letters may be printed.
    err += "中";
    set_balsam_program(fake_tool(d, 1, err));
    CaptureErr cap;
    EXPECT_FALSE(_balsam("x.glb", d + "/out2"));
    EXPECT_EQ(cap.buf.str(), "balsam FAIL (rc=1, mode=create_no_window): " + std::string(299, 'e') + "\n");
    // A failing exit code must not lead to a second run.
    EXPECT_EQ(read_text(d + "/runs"), "run\n");
    EXPECT_TRUE(fs::exists(d + "/out2/.balsam.err"));
  }
  {
    set_balsam_program(fake_tool(d, 0, ""));
    EXPECT_FALSE(_balsam("x.glb", d + "/out3"));  // no component: nothing printed
    write_text(d + "/out3/Chair.QML", "Node {}");
    // The fake tool writes no component, so the one planted above is what gets found, its
    // extension in capitals notwithstanding.
    EXPECT_EQ(_balsam("x.glb", d + "/out3"), d + "/out3/Chair.QML");
    EXPECT_FALSE(fs::exists(d + "/out3/.balsam.err"));
  }
  // The program setting outlives this test, so the fake tool must not stay in place for later
  // ones. Only EXPECT checks come before, so a failed one still reaches this line.
  set_balsam_program("");
}

}  // namespace
}  // namespace orvu::gpu3d
