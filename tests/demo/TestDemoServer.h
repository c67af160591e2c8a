#pragma once

#include "DemoFeedServer.h"
#include "HttpProbe.h"

#include <QObject>

// The demo feed server, asked over HTTP on the loopback as the app would ask it. The test
// functions are spread over files by concern: tst_demoserver.cpp (listening, settings,
// determinism), tst_answers.cpp (the documents), tst_access.cpp (credentials, form decoding,
// paging), tst_media.cpp (pictures and video pages).

inline const QByteArray xmlType = QByteArrayLiteral("text/xml; charset=utf-8");

// Special characters on purpose, to see that U and P are decoded as a form is.
inline const DemoCredentials oddCredentials { QStringLiteral("Sorvan Tv+"),
    QStringLiteral("كلمة سر+&=%"), QStringLiteral("a b+c") };

inline QStringList texts(const QList<QDomElement>& elements)
{
    QStringList result;
    for (const QDomElement& e : elements)
        result << e.text();
    return result;
}

class TestDemoServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void listensOnAFreePort();
    void settingsPointAtTheServer();
    void endpointsAnswerTheirContainers_data();
    void endpointsAnswerTheirContainers();
    void wrongPairIsRefused_data();
    void wrongPairIsRefused();
    void formValuesAreDecoded_data();
    void formValuesAreDecoded();
    void pagingEnds_data();
    void pagingEnds();
    void prayerTimesFollowTheZone();
    void scheduleMarksTheProgramOnAir();
    void notificationsHoldEveryKindOfRow();
    void picturesHaveTheirProportions_data();
    void picturesHaveTheirProportions();
    void picturesDrawNoControls_data();
    void picturesDrawNoControls();
    void picturesMayBeKept();
    void feedPicturesResolve();
    void videoPagesPlayLocally_data();
    void videoPagesPlayLocally();
    void answersAreDeterministic_data();
    void answersAreDeterministic();

private:
    QUrl at(const QString& path) const { return QUrl(m_server.origin().toString() + path); }
    QUrl setting(const QString& key) const { return QUrl(m_settings.value(key)); }
    // A feed endpoint asked with the right U and P, then `fields` (already encoded).
    HttpAnswer feed(const QString& endpoint, const QByteArray& fields);
    QDomElement feedRoot(const QString& endpoint, const QByteArray& fields);

    DemoFeedServer m_server;
    DemoFeedServer m_oddServer { oddCredentials };
    QMap<QString, QString> m_settings;
    HttpProbe m_http;
};
