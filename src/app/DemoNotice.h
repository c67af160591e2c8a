#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The line the window shows while the app runs on the built-in demo feed because the user has no
// settings file: that the data is demo data, and where the settings file that points the app at a
// feed server goes. The user may dismiss it; it stays away for the rest of the run.
class DemoNotice : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The demo notice belongs to the application")

    Q_PROPERTY(bool shown READ shown NOTIFY changed FINAL)
    Q_PROPERTY(QString text READ text NOTIFY changed FINAL)
    Q_PROPERTY(QString settingsFile READ settingsFile NOTIFY changed FINAL)

public:
    using QObject::QObject;

    bool shown() const { return m_shown; }
    QString text() const;
    QString settingsFile() const { return m_settingsFile; }

    // Shows the line, naming `settingsFile` as the file to write.
    void show(const QString& settingsFile);
    Q_INVOKABLE void dismiss();

signals:
    void changed();

private:
    bool m_shown = false;
    QString m_settingsFile;
};
