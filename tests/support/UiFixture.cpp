#include "UiFixture.h"

#include "pictures/PictureImageProvider.h"

#include <QQuickWindow>
#include <QUrl>

UiFixture::UiFixture() = default;

UiFixture::~UiFixture()
{
    dropUi();
}

QmlHarness& UiFixture::makeUi(PictureCache* pictures)
{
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

void UiFixture::dropUi()
{
    ui.reset();
    engine.reset();
}

QStringList UiFixture::tearDown()
{
    dropUi();
    app.reset();
    return qmlWarnings.take();
}
