#pragma once

#include <QSize>
#include <functional>

class EngineNetwork;
class QQmlApplicationEngine;
class QQuickWindow;
class SorvanTvMobileApp;

// The app's own window, as the executable and the benchmarks that drive the real window build it.
namespace AppWindow {

// The default face and the right-to-left layout; once, after the QGuiApplication exists and
// before any QML is loaded.
void prepareApplication();

// Registers the embedded Arabic faces, once per process; later calls do nothing. Main.qml has it
// done after its first frame (see FirstFrame), which draws no text, before the screens are built.
void addFaces();

// A window size written "WxH" in logical pixels ("360x640"); an invalid size for anything else.
QSize parseSize(const QString& text);

// Loads Main.qml into `engine`, with the engine's network and the app's picture provider, at
// `size` when it is valid (else at the window's own starting size), and never under the window's
// smallest size. `place`, when given, sizes and places the window before it is first shown, so
// that it never comes up at a size the screen cannot hold. The window, or nullptr when the
// interface could not be loaded (the engine has logged why).
QQuickWindow* load(QQmlApplicationEngine& engine, EngineNetwork& network, SorvanTvMobileApp& app,
    QSize size = {}, const std::function<void(QQuickWindow*)>& place = {});

} // namespace AppWindow
