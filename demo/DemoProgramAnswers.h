#pragma once

#include "DemoAnswerContext.h"

#include <QByteArray>

class XmlAnswer;

// Answers of the feed endpoints that show programs and episodes: home, live, categories,
// program pages, a program with its episodes, an episode with the others of its program.
//
// Program records carry ID, Title, ProgramName, EpisodeTitle (the program's title again),
// PublishingDate, Description (HTML), Thumbnail, LastEpisodeID, CatID, CatTitle, CategoryID and
// CategoryTitle. Episode records carry ID, ProgramId, ProgramName, Title, PublishingDate and
// Thumbnail. Lists of episodes are newest first.
class DemoProgramAnswers
{
public:
    explicit DemoProgramAnswers(const DemoAnswerContext& context)
        : m_context(context)
    { }

    QByteArray homeView(const FormFields& form) const;
    QByteArray live(const FormFields& form) const;
    QByteArray programsCat(const FormFields& form) const;
    QByteArray programsFromCat(const FormFields& form) const;
    QByteArray program(const FormFields& form) const;
    QByteArray programLoadMore(const FormFields& form) const;
    QByteArray episode(const FormFields& form) const;
    QByteArray episodeLoadMore(const FormFields& form) const;

private:
    void programItem(XmlAnswer& xml, const DemoProgram& program) const;
    void episodeItem(XmlAnswer& xml, const DemoEpisode& episode) const;
    void liveShow(XmlAnswer& xml) const;
    QString pictureHtml(const QString& file) const;
    QList<const DemoEpisode*> otherEpisodes(const FormFields& form) const;

    DemoAnswerContext m_context;
};
