#pragma once

#include <QByteArray>
#include <QDate>
#include <QMap>
#include <QString>

// Every answer of the channel's feed that a screen asks for, as the demo catalogue writes it for
// a server at `origin` on `today`, keyed by endpoint name ("getHomeView.aspx").
QMap<QString, QByteArray> demoFeedAnswers(const QString& origin, QDate today);
