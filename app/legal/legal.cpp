/*
 * Builds the user agreement as Markdown and as plain text from one set of sources: the notice, the
 * head lines and the numbered sections. The sections are filled once, with vendor, site and
 * application id, and then shared by both forms. Emphasis is written as "**" in the source
 * strings; the Markdown form keeps it and the plain form strips it. Both forms end in the same
 * line joiner, which settles the blank space at either end.
 */
#include "legal/legal.h"

#include "appinfo/appinfo.h"
#include "cloud/cloud.h"

namespace orvu::legal {

namespace A = orvu::appinfo;

const char* const NOTICE =
    "在使用本软件前，请您务必仔细阅读并充分理解本协议的全部内容，特别是以【】标示的免除或限制许可方责任的条款，"
    "请您**重点阅读**。您安装、复制或以其他方式使用本软件，即表示您已阅读并同意接受本协议的约束。";

namespace {

// Fills the "%s" slots in order; "%%" stands for one percent sign.
std::string fill(const std::string& format, const std::vector<std::string>& values) {
  // Inserted values are not scanned again, so a percent sign inside one is harmless. A slot with
  // no value left becomes empty, surplus values are ignored, and a "%" before another character or
  // at the very end is copied as it stands.
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size()) {
      if (format[i + 1] == '%') {
        out += '%';
        ++i;
        continue;
      }
      if (format[i + 1] == 's') {
        out += next < values.size() ? values[next++] : std::string();
        ++i;
        continue;
      }
    }
    out += format[i];
  }
  return out;
}

std::string join_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
  // Only ASCII blanks are trimmed, byte by byte, which cannot cut into a multi-byte UTF-8
  // character.
  const auto blank = [](char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; };
  std::size_t a = 0, b = text.size();
  while (a < b && blank(text[a])) ++a;
  while (b > a && blank(text[b - 1])) --b;
  // The text ends in exactly one newline, however many empty lines came last; input that is all
  // blank gives just "\n".
  return text.substr(a, b - a) + "\n";
}

std::vector<Section> make_sections() {
  // Only strings passed through fill() may use "%s" and must double a literal percent sign; the
  // others are stored verbatim. With id "X", the folder text in 7.4 comes out as %APPDATA%\X.
  const std::string vendor = A::APP_VENDOR, site = A::APP_SITE, id = _app_id();
  return {
      {"一、定义",
       {fill("1.1 “本软件”指由%s开发并享有著作权的%s，包括其程序、内置模型库、素材、文档及后续更新。", {vendor, A::APP_NAME}),
        fill("1.2 “许可方”指%s；“用户”或“您”指经许可安装和使用本软件的个人或单位。", {vendor}),
        "1.3 “用户内容”指您使用本软件创建、导入或导出的方案文件、图纸、图片及模型。"}},
      {"二、许可范围",
       {"2.1 许可方授予您一项非独占、不可转让的许可，在您合法拥有的设备上安装和使用本软件。",
        "2.2 本协议未明确授予您的权利，均由许可方保留。"}},
      {"三、使用限制",
       {"3.1 除法律明确允许外，您不得从事下列行为：", "（1）对本软件进行反向工程、反编译或反汇编；",
        "（2）删除或修改本软件中的著作权标识；", "（3）出租、出售或以其他方式向第三方提供本软件。"}},
      {"四、用户内容",
       {"4.1 用户内容的权利归您或相关权利人所有，许可方不主张任何权利。",
        "4.2 您应对用户内容的合法性负责，并**自行做好备份**。"}},
      {"五、用户行为规范",
       {"5.1 您不得利用本软件制作、传播违反法律法规或侵犯他人合法权益的内容。",
        "5.2 您不得干扰本软件与许可方服务器之间的正常通信。"}},
      {"六、知识产权",
       {"6.1 本软件及其内置模型库、界面设计、文档的著作权及其他知识产权归许可方所有。",
        "6.2 内置模型库的素材仅供您在本软件中使用，不得单独提取或再分发。"}},
      {"七、云服务与个人信息保护",
       {"7.1 本软件会连接许可方的服务器以检查更新，并定期发送匿名的使用心跳。",
        "7.2 使用心跳只包含操作系统名称和一个随机生成的安装标识，不含您的姓名、设备信息或方案内容。",
        "7.3 本软件不会上传您的方案文件、图纸或其他用户内容。",
        fill("7.4 本软件的在线服务设置保存在您电脑的 ``%%APPDATA%%\\%s`` 文件夹中，您可以随时删除。", {id})}},
      {"八、更新与升级",
       {"8.1 本软件会检查是否有新版本，并在您同意后下载和安装更新包。",
        "8.2 【许可方有权决定更新的内容和时间，并可停止对旧版本的支持。】"}},
      {"九、免责声明",
       {"9.1 【本软件按“现状”提供，许可方不保证其完全无错误或不中断。】",
        "9.2 【本软件生成的图纸、面积、工程量等结果仅供参考，**不能替代专业设计与施工图**。】"}},
      {"十、责任限制",
       {"10.1 【在法律允许的最大范围内，许可方对因使用或无法使用本软件造成的间接损失不承担责任。】",
        "10.2 【因网络、设备或第三方原因导致的服务中断，许可方不承担责任。】"}},
      {"十一、协议的变更与终止",
       {"11.1 许可方可修订本协议，修订后的协议随本软件的更新版本发布。",
        "11.2 您违反本协议时，许可方可终止对您的许可，您应停止使用并删除本软件。"}},
      {"十二、法律适用与争议解决",
       {"12.1 本协议的订立、履行和解释适用中华人民共和国法律。",
        "12.2 因本协议产生的争议，双方应友好协商；协商不成的，提交许可方所在地有管辖权的人民法院诉讼解决。"}},
      {"十三、其他",
       {"13.1 本协议任一条款被认定无效的，不影响其余条款的效力。", "13.2 本协议的标题仅为阅读方便，不影响条款的解释。",
        fill("13.3 如对本协议有任何疑问，请联系%s（%s）。", {vendor, site}),
        fill("13.4 本协议的最终解释权在法律允许的范围内归%s所有。", {vendor})}},
  };
}

}  // namespace

std::string _app_id() {
  const std::string id = cloud::APP_ID;
  return id.empty() ? std::string("ORVU") : id;
}

const std::vector<Section>& SECTIONS() {
  // Built on the first call and kept until the program ends, so callers may hold the reference;
  // the values in the slots are fixed from then on.
  static const std::vector<Section> s = make_sections();
  return s;
}

std::vector<std::string> head_lines() {
  return {std::string("软件名称：") + A::APP_NAME,
          std::string("著作权人（许可方）：") + A::APP_VENDOR + "（" + A::APP_SITE + "）",
          std::string("生效日期：") + EFFECTIVE_DATE,
          std::string("协议版本：") + AGREEMENT_VERSION + "（适用于本软件 v" + A::APP_VERSION + " 及后续版本）"};
}

std::string _strip(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // On a match the inner ++i and the loop's own step skip both asterisks. A single "*" is kept,
    // so "***" leaves "*".
    if (s[i] == '*' && i + 1 < s.size() && s[i + 1] == '*') {
      ++i;
      continue;
    }
    out += s[i];
  }
  return out;
}

std::string markdown() {
  std::vector<std::string> l{std::string("# ") + TITLE, ""};
  for (const std::string& h : head_lines()) {
    l.push_back("**" + h + "**");
    // The empty line after each entry makes it a Markdown paragraph of its own; it also keeps the
    // following "---" a rule, since directly under text it would turn that text into a heading.
    l.push_back("");
  }
  l.insert(l.end(), {"---", "", std::string("**特别提示**：") + NOTICE, "", "---"});
  for (const auto& [head, paras] : SECTIONS()) {
    l.insert(l.end(), {"", "## " + head, ""});
    for (const std::string& p : paras) {
      l.push_back(p);
      l.push_back("");
    }
  }
  l.insert(l.end(), {"---", "", "*" + _strip(A::APP_COPYRIGHT) + "*"});
  return join_lines(l);
}

std::string plain_text() {
  std::vector<std::string> l{TITLE, std::string(40, '='), ""};
  for (const std::string& h : head_lines()) l.push_back(h);
  l.insert(l.end(), {"", "特别提示：" + _strip(NOTICE), ""});
  for (const auto& [head, paras] : SECTIONS()) {
    l.insert(l.end(), {"", head, std::string(30, '-')});
    // Paragraphs follow each other without empty lines here, unlike in markdown(); only a new
    // section is set off by one.
    for (const std::string& p : paras) l.push_back(_strip(p));
  }
  l.insert(l.end(), {"", _strip(A::APP_COPYRIGHT)});
  return join_lines(l);
}

std::string brief() { return std::string(TITLE) + " v" + AGREEMENT_VERSION + "（" + EFFECTIVE_DATE + "）"; }

}  // namespace orvu::legal
