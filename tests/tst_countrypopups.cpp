/*
 * Tests the two country popups, prayer and contact, from their opening to their removal, first
 * through direct calls and then through taps on the real views. TestOpener plays the screen that
 * opens a popup: it records the popup's state at each click and counts removals. init() builds the
 * fixture, the country list and the opener anew for each test, and open() or openShown() puts a
 * popup over them. Most waits are worked out from the popup's own fade times, so tests can look at
 * it before, during and after a fade. cleanup() has to take things down in order, since views and
 * popups point at the opener and the list.
 */
#include "UiFixture.h"
#include "feeds/FeedDocument.h"
#include "feeds/FeedListModel.h"
#include "views/popups/CountriesPopup.h"
#include "views/popups/PrayerCountriesPopup.h"

#include <QFile>
#include <QPointer>
#include <QQuickItem>
#include <QTest>

// What the opener's listener saw when a click reached it.
struct Heard
{
    // The fields are copied while the signal is being delivered, so they keep what the listener
    // saw even after the popup has changed or gone.
    bool imOk = false;
    QString name;
    QString value;
    QString timeZone;
    // Tells whether the popup was already removed when the click arrived: false for a chosen row,
    // true for the close button.
    bool removed = false;
};

// The opener's side, as a screen does it: it opens the popup from its own list, listens to every
// click on it, and holds it for its view while it exists.
class TestOpener : public QObject
{
    Q_OBJECT
    Q_PROPERTY(CountryPopupBase* popup READ popup NOTIFY popupChanged)

public:
    CountryPopupBase* popup() const { return m_popup; }

    bool show(CountryPopupBase* popup)
    {
        // Opening with an empty or null list gives no popup. Returning here keeps the current
        // popup and sends no change signal.
        if (!popup)
            return false;
        m_popup = popup;
        connect(popup, &CountryPopupBase::clicked, this, [this, popup] {
            // The contact popup has no SelectedTimeZone property. Reading it gives an invalid
            // QVariant, which turns into an empty string, so one listener serves both kinds.
            heard.append({ popup->imOk(), popup->selectedName(), popup->selectedValue(),
                popup->property("SelectedTimeZone").toString(), popup->isRemoved() });
        });
        connect(popup, &CountryPopupBase::removed, this, [this, popup] {
            ++removals;
            // The removal is counted for whichever popup sent it, but the held pointer is cleared
            // only if it is still that popup. An older one that finishes late must not clear a
            // newer one.
            if (m_popup == popup) {
                m_popup = nullptr;
                emit popupChanged();
            }
        });
        emit popupChanged();
        return true;
    }

    // Counts taps that reach the screen behind. While a popup is up this has to stay 0.
    Q_INVOKABLE void screenTapped() { ++screenTaps; }

    QList<Heard> heard;
    int removals = 0;
    int screenTaps = 0;

signals:
    void popupChanged();

private:
    // Does not own the popup, and turns null by itself if the popup is deleted without a removed
    // signal.
    QPointer<CountryPopupBase> m_popup;
};

class TestCountryPopups : public QObject
{
    Q_OBJECT

    std::optional<UiFixture> f;
    std::unique_ptr<FeedListModel> countries;
    std::unique_ptr<TestOpener> opener;

    // Fills the model from the "Countries" list of a test data file. It returns void because a
    // failed QVERIFY leaves through a plain return.
    static void loadFixture(FeedListModel& model, const QString& name)
    {
        QFile file(QStringLiteral(SORVANTV_TEST_DATA "/") + name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const std::optional<FeedDocument> document = FeedDocument::parse(file.readAll());
        QVERIFY(document);
        model.replace(document->list(QStringLiteral("Countries")));
    }

    // Opens the popup of `kind` ("prayer" or "contact") over the opener, from `list`.
    CountryPopupBase* open(const QString& kind, FeedListModel* list)
    {
        // The two open() calls return different pointer types. The cast to the base class gives
        // the conditional one common type.
        CountryPopupBase* popup = kind == QLatin1String("prayer")
            ? static_cast<CountryPopupBase*>(
                PrayerCountriesPopup::open(f->app->metrics(), list, opener.get()))
            : CountriesPopup::open(f->app->metrics(), list, opener.get());
        // A null popup passes through here without effect, so callers can check the returned
        // pointer themselves.
        opener->show(popup);
        return popup;
    }

    CountryPopupBase* openShown(const QString& kind)
    {
        loadFixture(*countries,
            kind == QLatin1String("prayer") ? QStringLiteral("prayer_countries.xml")
                                            : QStringLiteral("contact_countries.xml"));
        CountryPopupBase* popup = open(kind, countries.get());
        // Waits 20 ms longer than the fade-in, so tests start with a popup at full opacity.
        f->settle(CountryPopupBase::fadeInMs + 20);
        return popup;
    }

    // Lays the list out as the next frame would, so that every row in view exists.
    static bool layOutList(const QmlHarness& ui)
    {
        // Returns false when no list is on show, so a caller's QVERIFY catches a missing view
        // before any row is looked up.
        QQuickItem* list = ui.findItem(QStringLiteral("lstCountries"));
        return list && QMetaObject::invokeMethod(list, "forceLayout");
    }

    static void addKinds()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("prayer") << QStringLiteral("prayer");
        QTest::newRow("contact") << QStringLiteral("contact");
    }

private slots:
    void init()
    {
        f.emplace();
        // The popup's size checks expect these same 360 x 640 pixels, so the stage must be set
        // before a popup opens.
        f->app->metrics()->setStageSize(360, 640);
        f->app->metrics()->ResizeMe();
        countries = std::make_unique<FeedListModel>();
        opener = std::make_unique<TestOpener>();
    }

    void cleanup()
    {
        // The views hold the opener and the list.
        f->dropUi();
        // Popups are children of the opener and are deleted with it. That has to come before the
        // list goes, because they point at the list and not at a copy.
        opener.reset();
        countries.reset();
        QVERIFY_UI_TORN_DOWN(f);
    }

    void choosingTheThirdRow_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("timeZone");
        // Rows count from 0, so the third is row 2. In the prayer list it has ID 7 and time zone
        // 4; the contact row has ID 965 and no time zone.
        QTest::newRow("prayer") << "prayer" << QStringLiteral("الإمارات العربية المتحدة")
                                << QStringLiteral("7") << QStringLiteral("4");
        QTest::newRow("contact") << "contact" << QStringLiteral("الكويت") << QStringLiteral("965")
                                 << QString();
    }

    void choosingTheThirdRow()
    {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(QString, timeZone);
        CountryPopupBase* popup = openShown(kind);
        QVERIFY(popup);

        popup->lstCountries_clickHandler(2);

        // There is no wait after the handler, so the listener must have run inside that call.
        QCOMPARE(opener->heard.size(), 1);
        const Heard& heard = opener->heard.first();
        QVERIFY(heard.imOk);
        QCOMPARE(heard.name, name);
        QCOMPARE(heard.value, value);
        QCOMPARE(heard.timeZone, timeZone);
        QVERIFY(!heard.removed);
        // An empty string in `heard` could also come from an empty property, so this checks that
        // the property itself exists on the prayer popup and not on the contact one.
        QCOMPARE(popup->property("SelectedTimeZone").isValid(), kind == QLatin1String("prayer"));
    }

    void closeButtonClearsBeforeTheListener_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("chosenBefore");
        // -1 stands for no earlier choice. In the fade-out rows the second row, index 1, is chosen
        // first, so that there is something to clear.
        QTest::newRow("prayer, fresh") << "prayer" << -1;
        QTest::newRow("prayer, during fade-out") << "prayer" << 1;
        QTest::newRow("contact, fresh") << "contact" << -1;
        QTest::newRow("contact, during fade-out") << "contact" << 1;
    }

    void closeButtonClearsBeforeTheListener()
    {
        QFETCH(QString, kind);
        QFETCH(int, chosenBefore);
        // The guarded pointer lets the last check see that the object was really deleted, not just
        // removed from the opener.
        QPointer<CountryPopupBase> popup = openShown(kind);
        if (chosenBefore >= 0) {
            popup->lstCountries_clickHandler(chosenBefore);
            f->settle(CountryPopupBase::fadeOutMs / 2);
        }
        // Drops the click of the earlier choice, so that the one entry expected below can only
        // come from closeMe().
        opener->heard.clear();

        popup->closeMe();

        // Removed at once, then the same click reaches the listener with the choice cleared.
        QCOMPARE(opener->removals, 1);
        QCOMPARE(opener->popup(), nullptr);
        QCOMPARE(opener->heard.size(), 1);
        const Heard& heard = opener->heard.first();
        QVERIFY(!heard.imOk);
        QCOMPARE(heard.name, QString(""));
        QCOMPARE(heard.value, QString(""));
        QCOMPARE(heard.timeZone, QString(""));
        // The popup was marked as removed before its listener ran, yet the object still existed
        // for the listener to read. Its deletion comes later.
        QVERIFY(heard.removed);

        // The fade-out that was running removes nothing more, and the popup goes.
        f->settle(CountryPopupBase::fadeOutMs);
        QCOMPARE(opener->removals, 1);
        QVERIFY(!popup);
    }

    // The dark layer sends a click like the others but neither chooses nor clears. The listener
    // therefore sees imOk as it was: false before a choice, true after one.
    void darkLayerChangesNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("chosenBefore");
        QTest::addColumn<bool>("imOk");
        QTest::newRow("prayer, before a choice") << "prayer" << -1 << false;
        QTest::newRow("prayer, during fade-out") << "prayer" << 0 << true;
        QTest::newRow("contact, before a choice") << "contact" << -1 << false;
        QTest::newRow("contact, during fade-out") << "contact" << 0 << true;
    }

    void darkLayerChangesNothing()
    {
        QFETCH(QString, kind);
        QFETCH(int, chosenBefore);
        QFETCH(bool, imOk);
        CountryPopupBase* popup = openShown(kind);
        if (chosenBefore >= 0)
            popup->lstCountries_clickHandler(chosenBefore);
        // Taken before the click, so the comparison works for both cases: an empty name without a
        // choice, the first row's name with one.
        const QString name = popup->selectedName();
        opener->heard.clear();

        popup->backgroundClicked();

        QCOMPARE(opener->heard.size(), 1);
        QCOMPARE(opener->heard.first().imOk, imOk);
        QCOMPARE(opener->heard.first().name, name);
        QCOMPARE(opener->removals, 0);
        // Only without a choice may the popup be expected to stay. With one, the fade-out already
        // running will remove it.
        if (!imOk) {
            // Nothing fades: the popup stays up.
            f->settle(CountryPopupBase::fadeOutMs * 3);
            QCOMPARE(popup->opacity(), 1.0);
            QCOMPARE(opener->removals, 0);
        }
    }

    void secondRowDuringFadeOutReplacesTheChoice_data() { addKinds(); }

    void secondRowDuringFadeOutReplacesTheChoice()
    {
        QFETCH(QString, kind);
        CountryPopupBase* popup = openShown(kind);

        popup->lstCountries_clickHandler(0);
        // Stops halfway, while the popup is still there to take a second click.
        f->settle(CountryPopupBase::fadeOutMs / 2);
        popup->lstCountries_clickHandler(3);

        QCOMPARE(opener->heard.size(), 2);
        QCOMPARE(opener->heard.at(0).value, countries->at(0).value("ID").toString());
        QCOMPARE(opener->heard.at(1).value, countries->at(3).value("ID").toString());
        QCOMPARE(opener->heard.at(1).name, countries->at(3).value("Name").toString());
        QVERIFY(opener->heard.at(1).imOk);
        QCOMPARE(popup->selectedValue(), countries->at(3).value("ID").toString());

        // The fade-out started by the first row still ends on time, once.
        f->settle(CountryPopupBase::fadeOutMs / 2 + 20);
        // Both waits together come to about fadeOutMs + 20 from the first row. Had the second row
        // restarted the fade, little more than half of it would have run and the count would still
        // be 0.
        QCOMPARE(opener->removals, 1);
    }

    void tapHittingNoRowChoosesNothing_data()
    {
        // The prayer list has four rows, 0 to 3, so 4 is the first index past the end and -1 lies
        // just before the start.
        QTest::addColumn<int>("row");
        QTest::newRow("empty space") << -1;
        QTest::newRow("past the last row") << 4;
        QTest::newRow("far past") << 99;
    }

    void tapHittingNoRowChoosesNothing()
    {
        QFETCH(int, row);
        CountryPopupBase* popup = openShown(QStringLiteral("prayer"));

        popup->lstCountries_clickHandler(row);

        // The listener still hears the click, but with imOk false, so it has to check that flag
        // before it uses a value.
        QCOMPARE(opener->heard.size(), 1);
        QVERIFY(!opener->heard.first().imOk);
        QCOMPARE(popup->selectedName(), QString(""));
        QCOMPARE(popup->selectedValue(), QString(""));
        // Three times the fade-out is long enough for a fade started by mistake to have finished
        // and shown up below.
        f->settle(CountryPopupBase::fadeOutMs * 3);
        QCOMPARE(popup->opacity(), 1.0);
        QCOMPARE(opener->removals, 0);
    }

    void nothingOpensWithAnEmptyList_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("fetched");
        QTest::newRow("prayer, not fetched") << "prayer" << false;
        QTest::newRow("prayer, fetched empty") << "prayer" << true;
        QTest::newRow("contact, not fetched") << "contact" << false;
        QTest::newRow("contact, fetched empty") << "contact" << true;
    }

    void nothingOpensWithAnEmptyList()
    {
        QFETCH(QString, kind);
        QFETCH(bool, fetched);
        // Not fetched means a null list; fetched empty means the model from init() with no rows
        // loaded. Both must give no popup.
        QCOMPARE(open(kind, fetched ? countries.get() : nullptr), nullptr);
        QCOMPARE(opener->popup(), nullptr);
        // Looks for a popup that was created under the opener and then left behind, which the null
        // result alone would not show.
        QVERIFY(opener->findChildren<CountryPopupBase*>().isEmpty());
    }

    void fadesInThenGoesAtTheEndOfTheFadeOut_data() { addKinds(); }

    void fadesInThenGoesAtTheEndOfTheFadeOut()
    {
        QFETCH(QString, kind);
        // Both kinds use the prayer list here, as only the timing matters and not the chosen
        // values.
        loadFixture(*countries, QStringLiteral("prayer_countries.xml"));
        // Uses open() instead of openShown(), which would wait out the fade-in and miss the
        // starting opacity of 0.
        QPointer<CountryPopupBase> popup = open(kind, countries.get());
        QCOMPARE(popup->parent(), opener.get());
        QCOMPARE(popup->opacity(), 0.0);
        QCOMPARE(popup->width(), 360.0);
        QCOMPARE(popup->height(), 640.0);
        f->settle(CountryPopupBase::fadeInMs + 20);
        QCOMPARE(popup->opacity(), 1.0);

        popup->lstCountries_clickHandler(1);
        // This wait ends 40 ms before the fade-out does, and the 60 ms wait further down ends 20
        // ms after it. The removal must fall between the two.
        f->settle(CountryPopupBase::fadeOutMs - 40);
        QVERIFY(popup);
        QVERIFY(popup->opacity() > 0);
        QCOMPARE(opener->removals, 0);
        QCOMPARE(opener->popup(), popup.data());

        f->settle(60);
        QCOMPARE(opener->removals, 1);
        QCOMPARE(opener->popup(), nullptr);
        QVERIFY(!popup);
    }

    void showsTheOpenersVeryList()
    {
        CountryPopupBase* popup = openShown(QStringLiteral("contact"));
        QCOMPARE(popup->countriesCollection(), countries.get());

        // The opener's list changes while the popup is up: the popup shows and picks from it.
        countries->replace(
            QList<QVariantMap> { { { "Name", QStringLiteral("قطر") }, { "ID", "974" } } });
        // Row 0 is looked up at the time of the click, in the list that now has one row. A copy
        // made at opening would give the first country of the file instead.
        popup->lstCountries_clickHandler(0);
        QCOMPARE(popup->selectedValue(), QStringLiteral("974"));
    }

    void eachOpeningStartsAfresh()
    {
        CountryPopupBase* first = openShown(QStringLiteral("prayer"));
        first->lstCountries_clickHandler(2);
        // The first popup has to be gone before the second opens, so what is checked next is a
        // fresh popup after a finished choice.
        f->settle(CountryPopupBase::fadeOutMs + 20);

        CountryPopupBase* second = open(QStringLiteral("prayer"), countries.get());
        QVERIFY(second);
        QVERIFY(!second->imOk());
        QCOMPARE(second->selectedName(), QString(""));
        QCOMPARE(second->property("SelectedTimeZone").toString(), QString(""));
    }

    void layoutPassAsksToClearTheFocus()
    {
        CountryPopupBase* popup = openShown(QStringLiteral("contact"));
        int asked = 0;
        // Connected after the popup is shown, so requests made during opening are not counted and
        // one call gives exactly 1.
        connect(popup, &CountryPopupBase::clearFocusRequested, this, [&] { ++asked; });
        popup->updateCompleteHandler();
        QCOMPARE(asked, 1);
    }

    // The popup frame's looks in each of its states.
    void frameStates_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<double>("shadowOpacity");
        QTest::addColumn<double>("shadowDistance");
        QTest::addColumn<double>("opacity");
        QTest::addColumn<bool>("controlBar");
        // The three bar states repeat the values of their plain partners and only add the control
        // bar. Inactive weakens the shadow and brings it closer, 0.22 at 7 against 0.32 at 11;
        // disabled keeps the normal shadow and halves the whole frame's opacity.
        QTest::newRow("normal") << "normal" << 0.32 << 11.0 << 1.0 << false;
        QTest::newRow("inactive") << "inactive" << 0.22 << 7.0 << 1.0 << false;
        QTest::newRow("disabled") << "disabled" << 0.32 << 11.0 << 0.5 << false;
        QTest::newRow("normal, bar") << "normalWithControlBar" << 0.32 << 11.0 << 1.0 << true;
        QTest::newRow("inactive, bar") << "inactiveWithControlBar" << 0.22 << 7.0 << 1.0 << true;
        QTest::newRow("disabled, bar") << "disabledWithControlBar" << 0.32 << 11.0 << 0.5 << true;
    }

    void frameStates()
    {
        QFETCH(QString, state);
        QFETCH(double, shadowOpacity);
        QFETCH(double, shadowDistance);
        QFETCH(double, opacity);
        QFETCH(bool, controlBar);
        auto* frame = qobject_cast<QQuickItem*>(
            f->loadModule(QStringLiteral("skins/Popup"), { { "dropShadowVisible", true } }));
        const QmlHarness& ui = *f->ui;
        QVERIFY(frame);
        QCOMPARE(frame->size(), QSizeF(76, 76));
        frame->setProperty("state", state);

        QQuickItem* shadow = ui.findItem(QStringLiteral("dropShadow"));
        QVERIFY(shadow->isVisible());
        QCOMPARE(shadow->opacity(), shadowOpacity);
        // The distance is measured as the shadow's y offset inside the frame.
        QCOMPARE(shadow->y(), shadowDistance);
        QCOMPARE(frame->opacity(), opacity);
        QCOMPARE(ui.findItem(QStringLiteral("controlBarGroup"))->isVisible(), controlBar);
        // The border stays hidden in each of the six states.
        QVERIFY(!ui.findItem(QStringLiteral("popupBorder"))->isVisible());
    }

    // The real popup views over a host view, tapped by objectName.

    void viewTapsReachThePopup_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("imOk");
        QTest::addColumn<int>("chosenRow");
        QTest::addColumn<bool>("removedAtOnce");
        QTest::addColumn<QString>("tap");
        // A chosenRow of -1 means that the tap chooses nothing. A row tap removes the popup only
        // after the fade-out, the close button removes it at once, and a tap on the list's free
        // space leaves it up.
        QTest::newRow("prayer, third row") << "prayer" << true << 2 << false << "countryRow2";
        QTest::newRow("contact, third row") << "contact" << true << 2 << false << "countryRow2";
        QTest::newRow("prayer, close") << "prayer" << false << -1 << true << "ion_close";
        QTest::newRow("contact, close") << "contact" << false << -1 << true << "ion_close";
        QTest::newRow("list space") << "prayer" << false << -1 << false << "lstCountriesSpace";
    }

    void viewTapsReachThePopup()
    {
        QFETCH(QString, kind);
        QFETCH(bool, imOk);
        QFETCH(int, chosenRow);
        QFETCH(bool, removedAtOnce);
        QFETCH(QString, tap);
        // The host view gets the opener before any popup exists, so the popup has to reach it
        // through the opener's change signal.
        QVERIFY(f->loadTestData(
            "PopupHost.qml", { { "opener", QVariant::fromValue<QObject*>(opener.get()) } }));
        QmlHarness& ui = *f->ui;
        QVERIFY(openShown(kind));
        QVERIFY(layOutList(ui));

        QQuickItem* row = ui.findItem(QStringLiteral("countryRow0"));
        QVERIFY(row);
        // Each row has to be a full touch target, at least 48 pixels high.
        QVERIFY(row->height() >= 48);
        QCOMPARE(ui.findItem(QStringLiteral("lstCountries"))->property("count").toInt(), 4);
        QQuickItem* view
            = ui.findItem(kind == QLatin1String("prayer") ? QStringLiteral("PrayerCountriesPopup")
                                                          : QStringLiteral("CountriesPopup"));
        QVERIFY(view);
        QCOMPARE(view->size(), QSizeF(360, 640));

        QVERIFY(ui.tap(tap));

        // The tap must stop at the popup and not fall through to the screen behind.
        QCOMPARE(opener->screenTaps, 0);
        QCOMPARE(opener->heard.size(), 1);
        QCOMPARE(opener->heard.first().imOk, imOk);
        const QString value
            = chosenRow >= 0 ? countries->at(chosenRow).value("ID").toString() : QString("");
        QCOMPARE(opener->heard.first().value, value);
        QCOMPARE(opener->removals, removedAtOnce ? 1 : 0);

        f->settle(CountryPopupBase::fadeOutMs + 20);
        // The popup ends up gone after a choice or a close. For the list space both are false, so
        // the list must still be found after the wait.
        const bool gone = imOk || removedAtOnce;
        QCOMPARE(opener->removals, gone ? 1 : 0);
        QCOMPARE(ui.findItem(QStringLiteral("lstCountries")) == nullptr, gone);
        if (gone) {
            // With the popup gone the screen takes taps again.
            QVERIFY(ui.tap(QStringLiteral("screenBehind")));
            QCOMPARE(opener->screenTaps, 1);
        }
    }

    void viewIsModal()
    {
        QVERIFY(f->loadTestData(
            "PopupHost.qml", { { "opener", QVariant::fromValue<QObject*>(opener.get()) } }));
        QmlHarness& ui = *f->ui;
        QQuickItem* field = ui.findItem(QStringLiteral("txtBehind"));
        QVERIFY(field);
        field->forceActiveFocus();
        // Makes sure that the field really had the focus, or the check after opening would prove
        // nothing.
        QVERIFY(field->hasActiveFocus());
        CountryPopupBase* popup = openShown(QStringLiteral("contact"));
        // The popup's first layout pass takes the keyboard focus away from the field behind.
        QVERIFY(!field->hasActiveFocus());
        QVERIFY(layOutList(ui));
        QQuickItem* row = ui.findItem(QStringLiteral("countryRow1"));
        QVERIFY(row);
        // Searched inside the row, so that the label found belongs to row 1 and not to another
        // row.
        QQuickItem* label = row->findChild<QQuickItem*>(QStringLiteral("lblCountry"));
        QVERIFY(label);
        QCOMPARE(label->property("text").toString(), countries->at(1).value("Name").toString());

        // The dark layer beside the list, in a corner of the window.
        QTest::mouseClick(ui.window(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 636));
        // The point (4, 636) is 4 pixels from the left and bottom edges of the 360 x 640 window.
        // The popup hears the click without a choice and stays up.
        QCOMPARE(opener->heard.size(), 1);
        QVERIFY(!opener->heard.first().imOk);
        QCOMPARE(opener->screenTaps, 0);
        QCOMPARE(opener->removals, 0);

        // A second row during the fade-out, in the real view.
        QVERIFY(ui.tap(QStringLiteral("countryRow0")));
        f->settle(CountryPopupBase::fadeOutMs / 2);
        QVERIFY(ui.tap(QStringLiteral("countryRow3")));
        // Three clicks so far: the dark layer, row 0 and row 3. The last one decides the selected
        // value.
        QCOMPARE(opener->heard.size(), 3);
        QCOMPARE(opener->heard.last().value, countries->at(3).value("ID").toString());
        QCOMPARE(popup->selectedValue(), countries->at(3).value("ID").toString());
        QCOMPARE(opener->screenTaps, 0);
    }
};

// Generates the main function that runs the private slots. The moc file is included after it
// because classes with Q_OBJECT are declared in this source file and not in a header.
QTEST_MAIN(TestCountryPopups)
#include "tst_countrypopups.moc"
