#pragma once

#include "SaveDialog.h"
#include "SessionBus.h"

#include <QDBusConnection>
#include <QObject>
#include <QVariantMap>

// The save dialog of the desktop portal (org.freedesktop.portal.FileChooser on the session bus),
// which every current desktop carries, sandboxed or not, and which shows the desktop's own file
// chooser. The dialog is asked for without waiting; its choice comes as the Response signal of
// the request object the portal names, to which the dialog listens before it asks. Without the
// bus or the portal, or when the portal refuses the request, the answer is Unavailable. A choice
// that is not a local file counts as unavailable too: the app writes only to local files.
class PortalSaveDialog final : public QObject, public SaveDialog
{
    Q_OBJECT
public:
    // Over the session bus, connected on first use.
    explicit PortalSaveDialog(QObject* parent = nullptr);
    explicit PortalSaveDialog(const QDBusConnection& bus, QObject* parent = nullptr);

    void ask(const Question& question, Answer answer) override;

private:
    SessionBus m_bus;
    int m_requests = 0;
};

// One question's wait for the portal's Response; answers once and goes.
class PortalRequest final : public QObject
{
    Q_OBJECT
public:
    PortalRequest(const QDBusConnection& bus, SaveDialog::Answer answer, QObject* parent);
    bool listen(const QString& path);
    void forget();
    void finish(SaveDialog::Result result, const QString& path = {});

public slots:
    void response(uint code, const QVariantMap& results);

private:
    QDBusConnection m_bus;
    SaveDialog::Answer m_answer;
    QString m_path;
};
