#pragma once

#include "ComponentRules.h"
#include "settings/ScreenKind.h"

#include <QVariantMap>

// The rules of a content card, one per card delegate: what the card shows of its feed record and
// where a tap on it leads. The four cards differ only in the order of a tap's push and the menu's
// closing, which `kind` selects:
//
//   Horizontal  GoToDetails: close the menu, push by Type
//   BigSlider   GoToDetails: push ProgramDetails, close the menu;
//               GoToVideoPlayer: push the program's latest episode, close the menu
//   LatestShow  GoToVideoDetails: push by Type, the menu stays as it is
//   Vertical    GoToDetails: close the menu, push ProgramDetails
//
// "By Type": EpisodeView with EpisodeID = ID and ProgID = ProgramId when Type is exactly
// "Episode", else ProgramDetails with ProgID = ID. ID and LastEpisodeID go as whole numbers (0
// when not numeric); ProgramId goes as the feed's text.
class Card : public ComponentRules
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(QString Type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(QVariantMap record READ record WRITE setRecord NOTIFY recordChanged)
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY indexChanged)

    Q_PROPERTY(bool separatorVisible READ separatorVisible NOTIFY indexChanged)
    Q_PROPERTY(bool nowShowing READ nowShowing NOTIFY recordChanged)
    Q_PROPERTY(int id READ recordId NOTIFY recordChanged)
    Q_PROPERTY(QString pictureAddress READ pictureAddress NOTIFY pictureChanged)

    Q_PROPERTY(QString title READ title NOTIFY recordChanged)
    Q_PROPERTY(QString date READ date NOTIFY recordChanged)
    Q_PROPERTY(QString programName READ programName NOTIFY recordChanged)
    Q_PROPERTY(QString episodeTitle READ episodeTitle NOTIFY recordChanged)
    Q_PROPERTY(QString fromTime READ fromTime NOTIFY recordChanged)
    Q_PROPERTY(QString programTime READ programTime NOTIFY recordChanged)

public:
    enum Kind { Horizontal, BigSlider, LatestShow, Vertical };
    Q_ENUM(Kind)

    explicit Card(QObject* parent = nullptr);

    Kind kind() const { return m_kind; }
    void setKind(Kind kind);
    QString type() const { return m_type; }
    void setType(const QString& type);
    QVariantMap record() const { return m_record; }
    // An empty record changes nothing.
    void setRecord(const QVariantMap& record);
    int index() const { return m_index; }
    void setIndex(int index);

    bool separatorVisible() const { return m_index != 0; }
    bool nowShowing() const;
    int recordId() const { return wholeNumber(QStringLiteral("ID")); }
    bool opensEpisode() const { return m_type == QLatin1String("Episode"); }
    // ProgramsImagesLocation followed directly by Thumbnail; empty without the parts or without a
    // Thumbnail.
    QString pictureAddress() const;

    // Title, else ProgramName, else EpisodeTitle.
    QString title() const;
    // PublishingDate, else Date.
    QString date() const;
    QString programName() const { return field("ProgramName"); }
    // Title, else EpisodeTitle.
    QString episodeTitle() const;
    QString fromTime() const { return field("FromTime"); }
    QString programTime() const { return field("ProgramTime"); }

    Q_INVOKABLE void GoToDetails();
    Q_INVOKABLE void GoToVideoPlayer();
    Q_INVOKABLE void GoToVideoDetails();

signals:
    void kindChanged();
    void typeChanged();
    void recordChanged();
    void indexChanged();
    void pictureChanged();

private:
    QString field(const char* name) const;
    int wholeNumber(const QString& name) const;
    QVariantMap programDetails() const;
    void pushByType(Navigator* navigator) const;

    Kind m_kind = Horizontal;
    QString m_type = QStringLiteral("Program");
    QVariantMap m_record;
    int m_index = 0;
};
