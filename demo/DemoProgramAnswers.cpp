/*
 * Builds the XML answers about programs and episodes from the catalogue in the context. Each
 * public method reads what it needs from the form, looks the records up, and writes nested
 * elements whose begin and end calls must balance before finish. programItem and episodeItem write
 * the list records, so the same record looks alike in each list. An unknown program or episode is
 * no error: its sections are still written, but empty. The first answers for a program or an
 * episode cut their lists to the page size, and the two load-more methods serve the pages.
 */
#include "DemoProgramAnswers.h"

#include "DemoTexts.h"
#include "XmlAnswer.h"

namespace {

const int latestShowsCount = 8;
const int homeBlockSize = 4;

QString number(int value)
{
    return QString::number(value);
}

} // namespace

// An empty name gives an empty string, so callers can append the result without a test. Both texts
// go in through one arg call, which fills each %2 in a single pass.
QString DemoProgramAnswers::pictureHtml(const QString& file) const
{
    if (file.isEmpty())
        return {};
    // Upper case on purpose: the app widens pictures by rewriting "<img " in any letter case.
    // Behind the picture, two that the app must pass over without a word, as a careless editor
    // of the real feed may leave them: one the site does not have (by a relative address) and
    // one on another host, which the app never asks for.
    return QStringLiteral("<p><IMG src=\"%1%2\" alt=\"\"></p>"
                          "<img src=\"gone-%2\"><img src=\"http://pictures.example.invalid/%2\">")
        .arg(m_context.imagesFolder(), file);
}

// Writes one complete Item into whatever element is open. A category that the catalogue does not
// know leaves the titles empty but keeps the record.
void DemoProgramAnswers::programItem(XmlAnswer& xml, const DemoProgram& p) const
{
    const DemoCategory* category = m_context.catalogue.category(p.categoryId);
    const QString categoryTitle = category ? category->title : QString();
    xml.begin("Item");
    xml.field("ID", number(p.id));
    xml.field("Title", p.name);
    xml.field("ProgramName", p.name);
    xml.field("EpisodeTitle", p.name);
    xml.field("PublishingDate", DemoTexts::shortDate(p.published()));
    // The summary is plain text placed inside HTML, so it is escaped first ("a < b" becomes "a
    // &lt; b"); the picture part is already markup and must not be.
    xml.html("Description",
        QStringLiteral("<p>%1</p>").arg(p.summary.toHtmlEscaped())
            + pictureHtml(p.descriptionPicture));
    xml.field("Thumbnail", p.thumbnail);
    xml.field("LastEpisodeID", number(p.lastEpisodeId()));
    xml.field("CatID", number(p.categoryId));
    xml.field("CatTitle", categoryTitle);
    xml.field("CategoryID", number(p.categoryId));
    xml.field("CategoryTitle", categoryTitle);
    xml.end();
}

// Usable for episodes of mixed programs, as in the latest shows, because the program is looked up
// for each one. If it is not found, the name is empty and the rest is still written.
void DemoProgramAnswers::episodeItem(XmlAnswer& xml, const DemoEpisode& e) const
{
    const DemoProgram* p = m_context.catalogue.program(e.programId);
    xml.record("Item",
        { { "ID", number(e.id) }, { "ProgramId", number(e.programId) },
            { "ProgramName", p ? p->name : QString() }, { "Title", e.title },
            { "PublishingDate", DemoTexts::shortDate(e.published) },
            { "Thumbnail", e.thumbnail } });
}

void DemoProgramAnswers::liveShow(XmlAnswer& xml) const
{
    const DemoProgram& onAir = m_context.catalogue.onAirProgram();
    xml.record("LiveShow",
        { { "Title", onAir.name }, { "Thumbnail", onAir.thumbnail }, { "ID", number(onAir.id) } });
}

QByteArray DemoProgramAnswers::homeView(const FormFields&) const
{
    const DemoCatalogue& catalogue = m_context.catalogue;
    XmlAnswer xml("HomeView");
    xml.begin("controls");
    xml.begin("controlPres1");
    for (const DemoProgram* p : catalogue.sliderPrograms())
        programItem(xml, *p);
    xml.end();
    xml.begin("LatestShows");
    for (const DemoEpisode* e : catalogue.latestEpisodes(latestShowsCount))
        episodeItem(xml, *e);
    xml.end();
    // The blocks take the first two categories in catalogue order, so the catalogue must hold at
    // least two: at(b) does not tolerate an index past the end.
    const char* blocks[] = { "control1", "control2" };
    for (int b = 0; b < 2; ++b) {
        xml.begin(blocks[b]);
        const QList<const DemoProgram*> programs
            = catalogue.programsOf(catalogue.categories().at(b).id);
        // mid copes with a shorter list: a category with three programs simply fills three places
        // of the block.
        for (const DemoProgram* p : programs.mid(0, homeBlockSize))
            programItem(xml, *p);
        xml.end();
    }
    xml.end();
    return xml.finish();
}

QByteArray DemoProgramAnswers::live(const FormFields&) const
{
    XmlAnswer xml("Live");
    xml.begin("controls");
    xml.begin("LatestShows");
    for (const DemoEpisode* e : m_context.catalogue.latestEpisodes(latestShowsCount))
        episodeItem(xml, *e);
    xml.end();
    xml.end();
    return xml.finish();
}

QByteArray DemoProgramAnswers::programsCat(const FormFields&) const
{
    XmlAnswer xml("ProgramsCategories");
    xml.begin("Categories");
    for (const DemoCategory& c : m_context.catalogue.categories()) {
        xml.record("Item",
            { { "ID", number(c.id) }, { "IndexID", number(c.indexId) }, { "Title", c.title },
                { "CatTitle", c.title } });
    }
    xml.end();
    liveShow(xml);
    return xml.finish();
}

QByteArray DemoProgramAnswers::programsFromCat(const FormFields& form) const
{
    const DemoCatalogue& catalogue = m_context.catalogue;
    // A form without CatID falls back to 0 and so gets the first category too, which needs a
    // catalogue with at least one.
    int categoryId = form.number(QStringLiteral("CatID"), 0);
    // 0 stands for the first category of the strip.
    if (categoryId == 0)
        categoryId = catalogue.categories().first().id;
    XmlAnswer xml("ProgramsFromCategory");
    xml.begin("Programs");
    // The form picks the page out of the category's full list; programItem then writes just those
    // programs.
    for (const DemoProgram* p : DemoPage::from(form).of(catalogue.programsOf(categoryId)))
        programItem(xml, *p);
    xml.end();
    return xml.finish();
}

QByteArray DemoProgramAnswers::program(const FormFields& form) const
{
    const DemoProgram* p = m_context.catalogue.program(form.number(QStringLiteral("ProgID"), 0));
    XmlAnswer xml("ProgramDetails");
    xml.begin("Program");
    // Without a program the answer is an empty Program element, not a refusal.
    if (p) {
        const DemoCategory* category = m_context.catalogue.category(p->categoryId);
        const QString airDay = QStringLiteral("كل %1").arg(DemoTexts::weekdayName(p->airDay));
        const QString airTime = p->airTime.toString(QStringLiteral("HH:mm"));
        xml.begin("HeaderInfo");
        xml.begin("Item");
        xml.field("ID", number(p->id));
        xml.field("ProgramName", p->name);
        xml.field("Thumbnail", p->thumbnail);
        xml.field("LastEpisodeID", number(p->lastEpisodeId()));
        // Name, summary and presenter go in through one arg call, so a "%2" within one of them is
        // not taken for a place to fill. Each is escaped on its own, which keeps the tags around
        // them intact.
        xml.html("ProgramLongDescription",
            QStringLiteral("<p><b>%1</b></p><p>%2</p><p>تقديم: %3</p>")
                    .arg(p->name.toHtmlEscaped(), p->summary.toHtmlEscaped(),
                        p->presenter.toHtmlEscaped())
                + pictureHtml(p->descriptionPicture)
                + QStringLiteral("<p>يعرض %1 الساعة %2.</p>").arg(airDay, airTime));
        xml.end();
        xml.end();
        xml.begin("AirTime");
        xml.record("Item",
            { { "DayDescription", airDay },
                { "TimeDescription", QStringLiteral("الساعة %1").arg(airTime) } });
        xml.end();
        xml.begin("AllEpisodes");
        // Only the page size is used here, not the page position: the list starts at the first
        // episode whatever page the form names. Later pages come from programLoadMore.
        const int top = DemoPage::from(form).size;
        for (const DemoEpisode& e : p->episodes.mid(0, top))
            episodeItem(xml, e);
        xml.end();
        xml.begin("AboutProgram");
        xml.record("Item",
            { { "Name", QStringLiteral("التصنيف") },
                { "PropertyValue", category ? category->title : QString() } });
        xml.record(
            "Item", { { "Name", QStringLiteral("تقديم") }, { "PropertyValue", p->presenter } });
        // This counts all the program's episodes, not just those listed above: with 30 episodes
        // and a page size of 10 it still says 30.
        xml.record("Item",
            { { "Name", QStringLiteral("عدد الحلقات") },
                { "PropertyValue", number(int(p->episodes.size())) } });
        xml.record("Item",
            { { "Name", QStringLiteral("موعد العرض") },
                { "PropertyValue", airDay + u' ' + airTime } });
        xml.end();
    }
    xml.end();
    return xml.finish();
}

// Pages through the same p->episodes list, in the same order, that program cuts its first entries
// from, so the pages carry on from that answer.
QByteArray DemoProgramAnswers::programLoadMore(const FormFields& form) const
{
    const DemoProgram* p = m_context.catalogue.program(form.number(QStringLiteral("ProgID"), 0));
    XmlAnswer xml("ProgramEpisodes");
    xml.begin("Program");
    xml.begin("AllEpisodes");
    if (p) {
        for (const DemoEpisode& e : DemoPage::from(form).of(p->episodes))
            episodeItem(xml, e);
    }
    xml.end();
    xml.end();
    return xml.finish();
}

// Shared by episode and episodeLoadMore, so that the first entries and the later pages are cut
// from one list.
QList<const DemoEpisode*> DemoProgramAnswers::otherEpisodes(const FormFields& form) const
{
    const int episodeId = form.number(QStringLiteral("EpisodeID"), 0);
    int programId = form.number(QStringLiteral("ProgID"), 0);
    const DemoEpisode* e = m_context.catalogue.episode(episodeId);
    // A known ProgID wins, even if the episode belongs elsewhere. Otherwise the episode's own
    // program is used: EpisodeID 12 of program 3 with no ProgID gives 3. If neither is known, the
    // ID goes on unchanged.
    if (!m_context.catalogue.program(programId) && e)
        programId = e->programId;
    return m_context.catalogue.otherEpisodes(programId, episodeId);
}

QByteArray DemoProgramAnswers::episode(const FormFields& form) const
{
    const DemoEpisode* e = m_context.catalogue.episode(form.number(QStringLiteral("EpisodeID"), 0));
    XmlAnswer xml("EpisodeDetails");
    xml.begin("EpisodeInfo");
    if (e) {
        // p is used below without a test, unlike in episodeItem, so each episode's programId must
        // name a program in the catalogue.
        const DemoProgram* p = m_context.catalogue.program(e->programId);
        xml.begin("Item");
        xml.field("ID", number(e->id));
        xml.field("ProgramId", number(e->programId));
        xml.field("ProgramName", p->name);
        xml.field("Thumbnail", e->thumbnail);
        xml.field("Title", e->title);
        xml.field("PublishingDate", DemoTexts::shortDate(e->published));
        xml.html("EpisodesLongDescription",
            QStringLiteral("<p><b>%1</b></p><p>%2</p>")
                    .arg(e->title.toHtmlEscaped(), p->summary.toHtmlEscaped())
                + pictureHtml(e->descriptionPicture));
        xml.end();
    }
    xml.end();
    xml.begin("OtherEpisodes");
    // As in program, only the size counts and the list starts at its beginning. It is written even
    // when the episode is unknown, since ProgID alone can supply it.
    const int top = DemoPage::from(form).size;
    for (const DemoEpisode* other : otherEpisodes(form).mid(0, top))
        episodeItem(xml, *other);
    xml.end();
    xml.begin("EpisodeVideo");
    if (e) {
        // Both video IDs are sent whatever the type is; VideoType goes along with them so that the
        // receiver can choose.
        xml.record("Item",
            { { "VideoType", e->videoType }, { "YoutubeVideoID", e->youtubeVideoId },
                { "ItworksId", e->itworksId } });
    }
    xml.end();
    return xml.finish();
}

QByteArray DemoProgramAnswers::episodeLoadMore(const FormFields& form) const
{
    XmlAnswer xml("EpisodeList");
    xml.begin("OtherEpisodes");
    for (const DemoEpisode* other : DemoPage::from(form).of(otherEpisodes(form)))
        episodeItem(xml, *other);
    xml.end();
    return xml.finish();
}
