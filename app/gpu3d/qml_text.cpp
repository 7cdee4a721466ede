/*
 * Holds the QML source texts that the C++ side turns into scene documents. A template sets up
 * window mirroring, camera, key light and environment, and its @@ markers stand where other text
 * is spliced in before the document is written out. The root body keeps furniture and lamps in
 * list models and changes them through functions called from C++, while the root layer draws those
 * models with repeaters. Scene updates thus reach a loaded document as data, without reloading it.
 */
#include "gpu3d/qml_text.h"

namespace orvu::gpu3d {

// The document reads camX, camY, camZ, camRX, camRY and bgColor from the QML context, so they have
// to be set before it is loaded. The @@ markers are not QML: one left unreplaced makes the
// document fail to parse.
const char* const QML_TEMPLATE = R"QML(import QtQuick
import QtQuick3D

Item {
    id: sceneRoot
    anchors.fill: parent
    // Plan coordinates are left-handed: the picture is mirrored once here
    // instead of mirroring the geometry (which would turn every face inside out).
    transform: Scale { origin.x: sceneRoot.width / 2; xScale: -1 }
@@ROOT_BODY@@
    View3D {
        anchors.fill: parent
        camera: cam
        environment: SceneEnvironment {
            backgroundMode: SceneEnvironment.Color
            clearColor: bgColor
            antialiasingMode: SceneEnvironment.MSAA
            antialiasingQuality: SceneEnvironment.High
@@ENVMAP@@
        }
        PerspectiveCamera {
            id: cam
            position: Qt.vector3d(camX, camY, camZ)
            eulerRotation: Qt.vector3d(camRX, camRY, 0)
            clipNear: 0.05
            clipFar: 500
        }
        // The software view's key light (from plan +x, +y, above), so the same
        // sides are lit in both views; with the sky probe a floor comes out as
        // bright as in the software view.
        DirectionalLight {
            eulerRotation: Qt.vector3d(-64.4, 125.6, 0)
            brightness: 0.45
            castsShadow: true
            shadowMapFar: 80
            shadowBias: 0.004
        }
@@CONTENT@@
    }
}
)QML";

// Rows are matched by fid, and only roles whose value changed are written, so untouched delegates
// stay as they are. Furniture missing from the new rows is hidden, not removed: its loaded model
// stays and shows again when the fid returns. Lamps are removed, and there the index advances only
// past rows that stay, because a removal shifts the next row into place. setStructSource ignores
// an empty or unchanged url.
const char* const ROOT_BODY = R"QML(
    ListModel { id: furn; objectName: "furn" }
    ListModel { id: lamps; objectName: "lamps" }

    function _rowAt(m, fid) {
        for (var i = 0; i < m.count; ++i)
            if (m.get(i).fid === fid) return i;
        return -1;
    }
    function _setNum(m, i, role, v) {
        if (m.get(i)[role] !== v) m.setProperty(i, role, v);
    }
    function syncFurniture(rows) {
        var live = {};
        var nums = ["px", "py", "pz", "rot", "sx", "sy", "sz"];
        for (var k = 0; k < rows.length; ++k) {
            var r = rows[k];
            live[r.fid] = true;
            var i = _rowAt(furn, r.fid);
            if (i < 0) {
                furn.append({fid: r.fid, src: r.src, vis: true, px: r.px, py: r.py, pz: r.pz,
                             rot: r.rot, sx: r.sx, sy: r.sy, sz: r.sz});
            } else {
                if (furn.get(i).src !== r.src) furn.setProperty(i, "src", r.src);
                for (var n = 0; n < nums.length; ++n) _setNum(furn, i, nums[n], r[nums[n]]);
                if (furn.get(i).vis !== true) furn.setProperty(i, "vis", true);
            }
        }
        for (var j = 0; j < furn.count; ++j) {
            var o = furn.get(j);
            if (live[o.fid] !== true && o.vis === true) furn.setProperty(j, "vis", false);
        }
    }
    function syncLamps(rows) {
        var live = {};
        var nums = ["px", "py", "pz", "lr", "lg", "lb", "bri"];
        for (var k = 0; k < rows.length; ++k) {
            var r = rows[k];
            live[r.fid] = true;
            var i = _rowAt(lamps, r.fid);
            if (i < 0) {
                lamps.append({fid: r.fid, px: r.px, py: r.py, pz: r.pz, lr: r.lr, lg: r.lg, lb: r.lb, bri: r.bri});
            } else {
                for (var n = 0; n < nums.length; ++n) _setNum(lamps, i, nums[n], r[nums[n]]);
            }
        }
        var j = 0;
        while (j < lamps.count) {
            if (live[lamps.get(j).fid] !== true) lamps.remove(j);
            else ++j;
        }
    }
    function setStructSource(url) {
        if (url !== "" && structLayer.source.toString() !== url) structLayer.source = url;
    }
)QML";

// Belongs together with ROOT_BODY: the repeaters name its models, its setStructSource uses the id
// structLayer, and the delegates read the roles it appends. lightAmt scales the lamps' brightness,
// so 0 darkens them without touching the rows.
const char* const ROOT_LAYER = R"QML(        Loader3D { id: structLayer }
        Repeater3D {
            model: furn
            delegate: Node {
                visible: vis
                position: Qt.vector3d(px, py, pz)
                eulerRotation: Qt.vector3d(0, rot, 0)
                scale: Qt.vector3d(sx, sy, sz)
                Loader3D { source: src }
            }
        }
        Repeater3D {
            model: lamps
            delegate: PointLight {
                position: Qt.vector3d(px, py, pz)
                color: Qt.rgba(lr, lg, lb, 1)
                brightness: bri * lightAmt
                constantFade: 1.0
                linearFade: 0.0
                quadraticFade: 1.0
            }
        }
)QML";

// Needs camEX, camEY and camEZ in the context, and its own two markers replaced. The timer aims
// the camera at the origin again every 80 ms, so the aim follows when the eye position changes.
const char* const THUMB_QML = R"QML(import QtQuick
import QtQuick3D

View3D {
    anchors.fill: parent
    environment: SceneEnvironment {
        backgroundMode: SceneEnvironment.Transparent
        antialiasingMode: SceneEnvironment.MSAA
        antialiasingQuality: SceneEnvironment.High
@@ENVMAP@@
    }
    PerspectiveCamera {
        id: cam
        position: Qt.vector3d(camEX, camEY, camEZ)
        clipNear: 0.01
        clipFar: 50
    }
    Timer {
        interval: 80
        running: true
        repeat: true
        onTriggered: cam.lookAt(Qt.vector3d(0, 0, 0))
    }
    DirectionalLight {
        eulerRotation: Qt.vector3d(-40, -30, 0)
        brightness: 1.00
    }
    DirectionalLight {
        eulerRotation: Qt.vector3d(35, 135, 0)
        brightness: 0.25
    }
    DirectionalLight {
        eulerRotation: Qt.vector3d(-70, 20, 0)
        brightness: 0.20
    }
@@CONTENT@@
}

)QML";

}  // namespace orvu::gpu3d
