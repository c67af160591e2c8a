/*
 * Adds the QML side to the application fixture: one engine, made on first use and kept until
 * dropUi(), and a harness over it that makeUi() replaces. loadAppWindow() starts a new harness
 * each time, while loadModule() and loadTestData() reuse the current one.
 */
#include "UiFixture.h"

#include "pictures/PictureImageProvider.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QUrl>

UiFixture::UiFixture() = default;

UiFixture::~UiFixture()
{
    dropUi();
}

QmlHarness& UiFixture::makeUi(PictureCache* pictures)
{
    // The old harness deletes its root here, while the engine that made it is still alive.
    ui.reset();
    if (!engine) {
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/"));
        PictureImageProvider::install(engine.get(), pictures ? pictures : app->pictures());
    }
    ui = std::make_unique<QmlHarness>(engine.get());
    return *ui;
}

bool UiFixture::loadAppWindow(QSize size)
{
    if (!makeUi().load(QUrl(QStringLiteral("qrc:/SorvanTv/Main.qml"))))
        return false;
    ui->window()->resize(size);
    return true;
}

QObject* UiFixture::loadModule(const QString& name, const QVariantMap& properties)
{
    if (!ui)
        makeUi();
    return ui->load(QUrl(QStringLiteral("qrc:/SorvanTv/%1.qml").arg(name)), properties);
}

QObject* UiFixture::loadTestData(const QString& fileName, const QVariantMap& properties)
{
    if (!ui)
        makeUi();
    return ui->load(
        QUrl::fromLocalFile(QStringLiteral(SORVANTV_TEST_DATA "/") + fileName), properties);
}

void UiFixture::settle(qint64 ms)
{
    AppFixture::settle(ms);
    if (ui && ui->window())
        ui->window()->grabWindow();
}

QString UiFixture::scrollToEnd(
    QQuickItem* list, const ThumbScroll& thumb, const std::function<QString()>& afterFrame)
{
    constexpr int frameMs = 16;
    QQuickWindow* window = ui->window();
    // With the defaults a drag covers 12 x 25 = 300 pixels; maxDrags bounds the loop for a list
    // that never reports its end.
    for (int drag = 0; drag < thumb.maxDrags && !list->property("atYEnd").toBool(); ++drag) {
        QPoint at = list->mapToScene(QPointF(list->width() / 2, list->height() - thumb.fromBottom))
                        .toPoint();
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
        for (int frame = 0; frame < thumb.steps; ++frame) {
            at.ry() -= thumb.step;
            QTest::mouseMove(window, at, frameMs);
            // The virtual time moves by the same frame as the mouse event's delay.
            settle(frameMs);
            if (const QString fault = afterFrame(); !fault.isEmpty())
                return fault;
        }
        if (thumb.rest > 0)
            settle(thumb.rest);
        QTest::mouseRelease(
            window, Qt::LeftButton, Qt::NoModifier, at, thumb.rest > 0 ? thumb.rest : frameMs);
        // By default at most 30 x 16 = 480 ms of coasting; the next drag may then catch a list
        // still in motion.
        for (int frame = 0; frame < thumb.coastFrames && list->property("moving").toBool();
             ++frame) {
            settle(frameMs);
            if (const QString fault = afterFrame(); !fault.isEmpty())
                return fault;
        }
    }
    return QString();
}

void UiFixture::dropUi()
{
    ui.reset();
    engine.reset();
}

QStringList UiFixture::tearDown()
{
    dropUi();
    // Only after the engine, whose picture provider was by default given this app's cache.
    app.reset();
    return qmlWarnings.take();
}
