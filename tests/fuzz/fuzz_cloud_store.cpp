// The settings file cloud.json: any bytes load as a store (a missing, broken
// or non-object file is an empty one) without an exception; a file that is a
// JSON object loads as that object; what loads saves and loads back the same;
// the installation id taken from it is always 32 lower-case hex digits.

#include "base/json_text.h"
#include "cloud/cloud.h"
#include "fuzz_util.h"
#include "heartbeat/heartbeat.h"

#include <QRegularExpression>

namespace C = orvu::cloud;
namespace json = orvu::json;

namespace {

// The settings folder in the scratch folder, once per process.
void settings_folder() {
  static const bool done = [] {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    qputenv("APPDATA", (fuzz::scratch() + QStringLiteral("/roaming")).toUtf8());
    return true;
  }();
  (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  settings_folder();
  const std::string_view in = fuzz::bytes_of(data, size);
  fuzz::put(QString::fromStdString(C::_store_file()), in);
  C::_forget_store();

  orvu::Value store;
  fuzz::must("loading the settings:", [&] { store = C::load_store(); });
  if (!store.is_object()) fuzz::finding("the settings loaded as no object");
  if (!in.starts_with("\xEF\xBB\xBF")) {
    try {
      const orvu::Value v = json::parse(in);
      if (v.is_object() && json::dump(v) != json::dump(store)) fuzz::finding("an object file loaded as another store");
    } catch (const orvu::ValueError&) {
    }
  }
  fuzz::must("reading the settings' switches:", [&] {
    (void)orvu::truthy(C::get_value(C::K_AUTO_UPDATE, true));
    (void)C::get_value(C::K_LAST_UPDATE_CHECK);
  });

  // The heartbeat's id: the stored one when it is well formed, else a new one saved.
  std::string uid;
  fuzz::must("the installation id:", [&] {
    orvu::heartbeat::HeartbeatService hb;
    uid = hb.install_id();
  });
  static const QRegularExpression hex32(QStringLiteral("^[0-9a-f]{32}$"));
  if (!hex32.match(QString::fromStdString(uid)).hasMatch()) fuzz::finding("installation id not 32 hex digits:", uid.c_str());

  // What is held now is written, and reads back the same.
  const orvu::Value held = C::load_store();
  if (!C::save_store(held)) fuzz::finding("the settings could not be saved");
  C::_forget_store();
  if (json::dump(C::load_store()) != json::dump(held)) fuzz::finding("saved settings load back differently");
  if (C::get_value(C::K_INSTALL_ID) != orvu::Value(uid)) fuzz::finding("the installation id was not kept");
  return 0;
}
