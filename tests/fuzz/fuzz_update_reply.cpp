// The update check's reply: any body ends in a release record or the check's
// own error (CloudError, ValueError for a build that is no integer). A record
// names a package file that is one plain "*.exe" name in the download folder,
// and a digest that is empty or 64 lower-case hex digits.

#include "cloud/cloud.h"
#include "fuzz_util.h"
#include "updater/updater.h"

#include <QRegularExpression>

namespace C = orvu::cloud;
namespace U = orvu::updater;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {}), true);
  (void)quiet;
  U::UpdateInfo info;
  try {
    info = U::Updater::read_reply(C::reply_json(std::string(fuzz::bytes_of(data, size))));
  } catch (const C::CloudError&) {
    return 0;
  } catch (const orvu::ValueError&) {
    return 0;
  } catch (const std::exception& e) {
    fuzz::finding("exception other than the check's error:", e.what());
  }
  static const QRegularExpression hex64(QStringLiteral("^[0-9a-f]{64}$"));
  if (!info.sha256.empty() && !hex64.match(QString::fromStdString(info.sha256)).hasMatch())
    fuzz::finding("package digest not 64 hex digits:", info.sha256.c_str());
  std::string name;
  fuzz::must("the package's file name:", [&] { name = info.file_name(); });
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]*\\.exe$"));
  if (!plain.match(QString::fromStdString(name)).hasMatch()) fuzz::finding("package file name not plain:", name.c_str());
  fuzz::must("comparing versions:", [&] {
    (void)U::is_newer(info.version, info.build);
    if (U::parse_version(info.version).empty()) fuzz::finding("a version of no parts");
  });
  return 0;
}
