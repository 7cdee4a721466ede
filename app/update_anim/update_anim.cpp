#include "update_anim/update_anim.h"

#include "appinfo/appinfo.h"
#include "appinfo/child_process.h"
#include "base/num.h"
#include "cloud/cloud.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <mutex>

namespace orvu::update_anim {

const char* const _TEMPLATE = R"PS($ErrorActionPreference = 'SilentlyContinue'
$start = Get-Date
$updLog = Join-Path $env:TEMP @@LOG@@
$insLog = Join-Path $env:TEMP @@ILOG@@
$target = @@TARGET@@
$exeName = @@EXENAME@@
$limit = @@TIMEOUT@@
function Log($m) { Add-Content -Path $updLog -Value ((Get-Date -Format s) + ' anim: ' + $m) }
function Lines($p) { if (Test-Path $p) { @(Get-Content -Path $p) } else { @() } }
$updBase = (Lines $updLog).Count
$insBase = (Lines $insLog).Count
Log 'started'
try { Add-Type -AssemblyName PresentationFramework, PresentationCore, WindowsBase -ErrorAction Stop }
catch { Log ('wpf unavailable: ' + $_.Exception.Message); exit 0 }
$xaml = @'
<Window xmlns="http://schemas.microsoft.com/winfx/2006/xaml/presentation"
        xmlns:x="http://schemas.microsoft.com/winfx/2006/xaml"
        Width="400" Height="262" WindowStyle="None" ResizeMode="NoResize" AllowsTransparency="True"
        WindowStartupLocation="CenterScreen" Topmost="True" ShowInTaskbar="True" ShowActivated="False"
        Background="#00000000" FontFamily="Microsoft YaHei UI">
  <Border Margin="10" Background="#FBFAF8" BorderBrush="#E3DFD6" BorderThickness="1" CornerRadius="14">
    <StackPanel VerticalAlignment="Center" HorizontalAlignment="Center">
      <TextBlock HorizontalAlignment="Center" FontSize="13" FontWeight="SemiBold" Foreground="#2F3540" Text="@@TITLE@@ · 正在更新"/>
      <Grid Width="84" Height="84" Margin="0,14,0,0" HorizontalAlignment="Center">
        <Ellipse Stroke="#ECE8E0" StrokeThickness="6"/>
        <Path Stroke="#E8612F" StrokeThickness="6" StrokeStartLineCap="Round" StrokeEndLineCap="Round"
              Data="M 42,0 A 42,42 0 0 1 84,42" RenderTransformOrigin="0.5,0.5">
          <Path.RenderTransform><RotateTransform x:Name="Spin" Angle="0"/></Path.RenderTransform>
          <Path.Triggers>
            <EventTrigger RoutedEvent="Loaded">
              <BeginStoryboard><Storyboard RepeatBehavior="Forever">
                <DoubleAnimation Storyboard.TargetName="Spin" Storyboard.TargetProperty="Angle" From="0" To="360" Duration="0:0:1.1"/>
              </Storyboard></BeginStoryboard>
            </EventTrigger>
          </Path.Triggers>
        </Path>
        <TextBlock HorizontalAlignment="Center" VerticalAlignment="Center" FontSize="28" FontWeight="Bold" Foreground="#C9C5BC" Text="O"/>
        <Image x:Name="Logo" Width="42" Height="42" Stretch="Uniform" HorizontalAlignment="Center" VerticalAlignment="Center"/>
      </Grid>
      <TextBlock x:Name="Stage" HorizontalAlignment="Center" Margin="0,16,0,0" FontSize="14" FontWeight="SemiBold" Foreground="#2F3540" Text="正在更新…"/>
      <TextBlock x:Name="Elapsed" HorizontalAlignment="Center" Margin="0,8,0,0" FontSize="11" Foreground="#9A968C" Text=""/>
    </StackPanel>
  </Border>
</Window>
'@
try { $win = [Windows.Markup.XamlReader]::Parse($xaml) }
catch { Log ('xaml failed: ' + $_.Exception.Message); exit 0 }
if ($null -eq $win) { Log 'xaml failed: null'; exit 0 }
try {
  $logo = @@LOGO@@
  $icon = @@ICON@@
  function Img($p) {
    $bytes = [IO.File]::ReadAllBytes($p)
    $bmp = New-Object Windows.Media.Imaging.BitmapImage
    $bmp.BeginInit(); $bmp.CacheOption = 'OnLoad'; $bmp.StreamSource = New-Object IO.MemoryStream(,$bytes); $bmp.EndInit()
    $bmp
  }
  if (Test-Path $logo) { $win.FindName('Logo').Source = Img $logo }
  if (Test-Path $icon) { $win.Icon = Img $icon }
} catch { Log ('asset: ' + $_.Exception.Message) }
$stages = @(
  @('ver_cache_cleaned', '正在安装新版本文件，约 1GB，这一步最慢'),
  @('uninstall_step_end', '正在清理旧版本残留'),
  @('uninstall_done', '正在清理旧版本残留'),
  @('step=pre_uninstall', '正在卸载旧版本'),
  @('step=uninstall', '正在卸载旧版本'))
$script:ticks = 0
$timer = New-Object Windows.Threading.DispatcherTimer
$timer.Interval = [TimeSpan]::FromMilliseconds(180)
$timer.Add_Tick({
  $el = (Get-Date) - $start
  try {
    $stage = '正在等待程序退出，准备安装…'
    $ins = Lines $insLog
    if ($ins.Count -gt $insBase) {
      $new = $ins[$insBase..($ins.Count - 1)]
      foreach ($s in $stages) { if ($new | Where-Object { $_ -match $s[0] }) { $stage = $s[1]; break } }
    }
    $win.FindName('Stage').Text = $stage
    $secs = [int][Math]::Floor($el.TotalSeconds)
    $win.FindName('Elapsed').Text = ('已用时 {0} 分 {1} 秒 · 全程约 3 分钟，请勿关机' -f [Math]::Floor($secs / 60), ($secs % 60))
  } catch {}
  $done = $false
  $upd = Lines $updLog
  if ($upd.Count -gt $updBase) { if ($upd[$updBase..($upd.Count - 1)] | Where-Object { $_ -match 'setup (exit|failed)' }) { $done = $true } }
  $script:ticks++
  if (-not $done -and ($script:ticks % 6) -eq 0) {
    foreach ($p in @(Get-Process -Name $exeName)) {
      try { if ($p.Path -and ($p.Path -ieq $target) -and ($p.StartTime -gt $start)) { $done = $true } } catch {}
    }
  }
  if ($el.TotalSeconds -gt $limit) { $done = $true }
  if ($done) {
    $timer.Stop()
    Log ('closed after ' + [Math]::Round($el.TotalSeconds) + 's')
    try { $win.Close() } catch {}
    [Windows.Threading.Dispatcher]::CurrentDispatcher.InvokeShutdown()
  }
})
$timer.Start()
$win.Show()
Log 'window ready'
[Windows.Threading.Dispatcher]::Run()
Log 'exited'
)PS";

namespace {

std::mutex& launcher_lock() {
  static auto* m = new std::mutex;
  return *m;
}

Launcher& launcher_hook() {
  static auto* l = new Launcher;
  return *l;
}

std::string replaced(std::string text, const std::string& what, const std::string& with) {
  for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += with.size()) text.replace(at, what.size(), with);
  return text;
}

std::string logo_file(const char* name) {
  return QDir(QString::fromStdString(appinfo::ASSETS_DIR())).filePath(QStringLiteral("logo/") + QLatin1String(name)).toStdString();
}

}  // namespace

std::string _quote_doubled(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    out += s[i];
    if (s[i] == '\'') out += '\'';
    // U+2018..U+201B (E2 80 98..9B) also end a PowerShell single-quoted literal.
    if (static_cast<unsigned char>(s[i]) == 0xE2 && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x80) {
      const unsigned char c = static_cast<unsigned char>(s[i + 2]);
      if (c >= 0x98 && c <= 0x9B) {
        const std::string ch = s.substr(i, 3);
        out += ch.substr(1) + ch;
        i += 2;
      }
    }
  }
  return out;
}

std::string _lit(const std::string& s) { return "'" + _quote_doubled(s) + "'"; }

std::string script(const std::string& target, const std::string& title, double timeout_s, const std::string& log_name,
                   const std::string& ilog_name) {
  std::string exe = QFileInfo(QString::fromStdString(target).replace(u'\\', u'/')).completeBaseName().toStdString();
  if (target.empty() || exe.empty()) exe = cloud::APP_PREFIX;
  std::string t = _TEMPLATE;
  t = replaced(t, "@@LOGO@@", _lit(logo_file("logo.png")));
  t = replaced(t, "@@ICON@@", _lit(logo_file("zerwy.ico")));
  t = replaced(t, "@@TARGET@@", _lit(target));
  t = replaced(t, "@@EXENAME@@", _lit(exe));
  t = replaced(t, "@@LOG@@", _lit(log_name));
  t = replaced(t, "@@ILOG@@", _lit(ilog_name));
  t = replaced(t, "@@TITLE@@", title.empty() ? std::string(appinfo::APP_TITLE) : title);
  t = replaced(t, "@@TIMEOUT@@", num::repr(timeout_s > 0 ? timeout_s : TIMEOUT_S));
  return t;
}

QString encoded(const std::string& script_text) {
  const QString s = QString::fromStdString(script_text);
  QByteArray utf16le;
  utf16le.reserve(s.size() * 2);
  for (QChar c : s) {
    utf16le += char(c.unicode() & 0xFF);
    utf16le += char(c.unicode() >> 8);
  }
  return QString::fromLatin1(utf16le.toBase64());
}

QStringList command(const std::string& target, const std::string& title, double timeout_s, const std::string& log_name,
                    const std::string& ilog_name) {
  return {"powershell", "-NoProfile", "-WindowStyle", "Hidden", "-EncodedCommand",
          encoded(script(target, title, timeout_s, log_name, ilog_name))};
}

qint64 launch(const QStringList& command_line, bool hide_first_window) {
  Launcher l;
  {
    std::lock_guard g(launcher_lock());
    l = launcher_hook();
  }
  if (l) return l(command_line);
  if (command_line.isEmpty()) throw cloud::CloudError("没有要启动的程序");
#ifdef Q_OS_WIN
  // Never deleted: the handle is kept for the process's life, and deleting a
  // QProcess would end the child, which must outlive the application.
  auto* proc = new QProcess;
  appinfo::start_child(*proc, command_line.first(), command_line.mid(1),
                       appinfo::no_window_kwargs("create_no_window", hide_first_window));
  if (!proc->waitForStarted(10000))
    throw cloud::CloudError("无法启动 " + command_line.first().toStdString() + "：" + proc->errorString().toStdString());
  return proc->processId();
#else
  throw cloud::CloudError("自动安装更新只能在 Windows 上进行：" + command_line.first().toStdString() +
                          " 不在本系统上运行，请手动运行更新包");
#endif
}

void _set_launcher(Launcher l) {
  std::lock_guard g(launcher_lock());
  launcher_hook() = std::move(l);
}

std::optional<qint64> spawn(const std::string& target, const std::string& title, double timeout_s,
                            const std::string& log_name, const std::string& ilog_name) {
  try {
    return launch(command(target, title, timeout_s, log_name, ilog_name), false);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace orvu::update_anim
