#!/usr/bin/env bash
# Installs every Debian package the build, the app and the tests need.
# Only missing packages are installed; `apt-get update` runs only then.
set -euo pipefail

PACKAGES=(
  # build tools
  build-essential cmake ninja-build ccache pkg-config make
  # Qt 6: Core, Gui, Widgets, PrintSupport, Test (base); Quick, QuickWidgets (declarative)
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-shadertools-dev
  qt6-quick3d-dev qt6-quick3d-dev-tools libxkbcommon-dev libgl-dev libvulkan-dev
  # glTF and OBJ import of the asset import tool (balsam) behind the GPU view
  qt6-quick3d-assetimporters-plugin
  # QML modules the GPU view loads at run time
  qml6-module-qtquick qml6-module-qtquick-window qml6-module-qtqml-workerscript
  qml6-module-quick3d qml6-module-quick3d-helpers
  # underlay image formats (WebP, TIFF)
  qt6-image-formats-plugins
  # Qt's own dialog and button texts in Simplified Chinese (qtbase_zh_CN.qm)
  qt6-translations-l10n
  # wall detection
  libopencv-core-dev libopencv-imgproc-dev
  # JSON value type
  nlohmann-json3-dev
  # the programs' allocator
  libjemalloc-dev
  # Ed25519 seals of the built-in model library (the bake signs, the program verifies)
  libssl-dev
  # fuzz targets of the file readers: clang with libFuzzer and the sanitizer runtimes
  clang libclang-rt-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # geometry oracle of the room tests (test-only)
  libgeos-dev
  assimp-utils assimp-testmodels  # independent model-reader checks (test-only)
  openssl  # the build's seal key when none is named; throwaway certificates of the loopback HTTPS tests
  nodejs npm  # the glTF validator check of written GLB files (test-only; `make test` runs npm ci)
  # headless runs and CJK text
  xvfb xauth libgl1-mesa-dri fonts-noto-cjk
)

missing=()
for p in "${PACKAGES[@]}"; do
  # A Node.js package that bundles npm provides it and conflicts with Debian's npm.
  if [ "$p" = npm ] && command -v npm >/dev/null 2>&1; then continue; fi
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
