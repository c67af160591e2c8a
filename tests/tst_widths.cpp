/*
 * Checks two functions by tables: AppWindow::parseSize, which turns a text such as 360x640 into a
 * QSize, and LayoutProbe::faults, which lists the layout faults of a window. For the second, a row
 * holds a scrap of QML that is spliced into a Window, shown and probed, and the length of the list
 * is compared with the expected number. Faulty scenes stand beside similar ones that must pass, so
 * changing the probe's rules in either direction should fail a row.
 */
#include "QmlCheckedTest.h"
#include "app/AppWindow.h"
#include "tour/LayoutProbe.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>
#include <memory>

// The window's starting size on the command line, and the layout faults the tour looks for at
// every width: texts that overflow and tappable controls that overlap.
class TestWidths : public QmlCheckedTest
{
    Q_OBJECT

private slots:
    // A refused text gives QSize(), which is -1 x -1 and therefore differs from a parsed size of
    // zero.
    void sizeOption_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("size");

        QTest::newRow("phone") << "360x640" << QSize(360, 640);
        QTest::newRow("tablet") << "768x1024" << QSize(768, 1024);
        QTest::newRow("capital X") << "360X640" << QSize();
        QTest::newRow("no height") << "360x" << QSize();
        QTest::newRow("zero") << "0x640" << QSize();
        QTest::newRow("negative") << "-360x640" << QSize();
        QTest::newRow("spaces") << "360 x 640" << QSize();
        QTest::newRow("too large") << "360x1000000" << QSize();
        QTest::newRow("empty") << "" << QSize();
    }

    void sizeOption()
    {
        QFETCH(QString, text);
        QFETCH(QSize, size);
        QCOMPARE(AppWindow::parseSize(text), size);
    }

    // Each scene is drawn in a 200 x 200 window; `faults` is how many the probe lists.
    void layoutFaults_data()
    {
        // Scenes written as one literal are wrapped in QByteArray because QTestData stores a bare
        // literal as a QString, which does not match this column. Those joined with `longText` are
        // byte arrays already.
        QTest::addColumn<QByteArray>("scene");
        QTest::addColumn<int>("faults");

        // The escaped quotes belong to the value, which is pasted into the scene as a QML string.
        const QByteArray longText = "\"a line of text far wider than its box\"";
        QTest::newRow("text that fits") << QByteArray("Text { width: 190; text: \"abc\" }") << 0;
        QTest::newRow("text cut at its box") << "Text { width: 40; text: " + longText + " }" << 1;
        // Aligned right, the text runs out of its box at the left, so looking at the right edge
        // alone would miss it.
        QTest::newRow("text cut, right to left")
            << QByteArray("Text { width: 40; horizontalAlignment: Text.AlignRight; "
                          "text: \"نص عربي طويل لا يتسع لصندوقه\" }")
            << 1;
        QTest::newRow("elided") << "Text { width: 40; elide: Text.ElideRight; text: " + longText
                + " }" << 0;
        QTest::newRow("wrapped") << "Text { width: 60; wrapMode: Text.WordWrap; text: " + longText
                + " }" << 0;
        // WordWrap breaks between words only, so a single long word still sticks out of its 30 px.
        QTest::newRow("wrapped, a word it cannot break") << QByteArray(
            "Text { width: 30; wrapMode: Text.WordWrap; text: "
            "\"unbreakablewordoftext\" }") << 1;
        QTest::newRow("wider than its parent")
            << "Item { width: 60; height: 20; Text { text: " + longText + " } }" << 1;
        // The box spans 80 to 120 in a parent 100 wide, but the two letters end before 100. What
        // counts is where the glyphs are, not the box; in the next row they start at 90 and run
        // past the edge.
        QTest::newRow("pushed out of its parent") << QByteArray(
            "Item { width: 100; height: 20; Text { x: 80; width: 40; text: \"ab\" "
            "} }") << 0;
        QTest::newRow("glyphs pushed out of its parent")
            << QByteArray("Item { width: 100; height: 20; Text { x: 90; text: \"abcdef\" } }") << 1;
        // An Item given no size is 0 wide. That counts as no limit, or any text in a bare Item
        // would be a fault.
        QTest::newRow("in a parent of no width") << "Item { Text { text: " + longText + " } }" << 0;
        // A cell (here 100 px) with a column centred in it: the column is as wide as its text.
        QTest::newRow("out of the cell its column is in")
            << "Rectangle { width: 100; height: 40; Column { anchors.centerIn: parent; Text { "
               "text: "
                + longText + " } } }"
            << 1;
        // Row and Column grow with their content and so never bound the text; the limit is the 100
        // px Item two levels up.
        QTest::newRow("out of the cell, two positioners deep")
            << "Item { width: 100; height: 40; Row { Column { Text { text: " + longText + " } } } }"
            << 1;
        QTest::newRow("in its column, in its cell") << QByteArray(
            "Rectangle { width: 100; height: 40; Column { anchors.centerIn: parent; "
            "Text { text: \"abc\" } } }") << 0;
        QTest::newRow("elided in its cell")
            << "Rectangle { width: 100; height: 40; Column { anchors.centerIn: parent; width: 90; "
               "Text { width: parent.width; elide: Text.ElideRight; text: "
                + longText + " } } }"
            << 0;
        QTest::newRow("column in a parent of no width")
            << "Item { Column { Text { text: " + longText + " } } }" << 0;
        // The box is as narrow as in the cut text above, but a text nobody sees is no fault,
        // whether hidden itself or, in the next row, through an ancestor's opacity.
        QTest::newRow("hidden text")
            << "Text { width: 40; visible: false; text: " + longText + " }" << 0;
        QTest::newRow("transparent text")
            << "Item { opacity: 0; Text { width: 40; text: " + longText + " } }" << 0;

        QTest::newRow("side by side") << QByteArray("MouseArea { width: 50; height: 50 } "
                                                    "MouseArea { x: 60; width: 50; height: 50 }")
                                      << 0;
        QTest::newRow("edge to edge") << QByteArray("MouseArea { width: 50; height: 50 } "
                                                    "MouseArea { x: 50; width: 50; height: 50 }")
                                      << 0;
        // The areas share 0.4 px, which is tolerated; the 10 px shared in the next row are not.
        QTest::newRow("half a pixel over")
            << QByteArray("MouseArea { width: 50.4; height: 50 } "
                          "MouseArea { x: 50; width: 50; height: 50 }")
            << 0;
        QTest::newRow("overlapping mouse areas")
            << QByteArray("MouseArea { width: 60; height: 50 } "
                          "MouseArea { x: 50; width: 50; height: 50 }")
            << 1;
        // The items are 10 px apart, but the margin stretches the first handler to 70 while the
        // second starts at 60, so 10 px are shared.
        QTest::newRow("tap handlers widened into each other")
            << QByteArray("Item { width: 50; height: 50; TapHandler { margin: 20 } } "
                          "Item { x: 60; width: 50; height: 50; TapHandler { } }")
            << 1;
        QTest::newRow("buttons") << QByteArray("Button { width: 60; height: 50 } "
                                               "Button { x: 50; width: 50; height: 50 }")
                                 << 1;
        QTest::newRow("text field over a mouse area")
            << QByteArray("TextInput { width: 60; height: 50 } "
                          "MouseArea { x: 50; width: 50; height: 50 }")
            << 1;
        QTest::newRow("read-only text")
            << QByteArray("TextInput { readOnly: true; width: 60; height: 50 } "
                          "MouseArea { x: 50; width: 50; height: 50 }")
            << 0;
        // The inner area spans -10 to 20 and so leaves its parent's, but overlapping an ancestor
        // is accepted. In the next row the two are siblings, and the smaller is accepted because
        // it lies wholly within the larger.
        QTest::newRow("inside another in the tree")
            << QByteArray("MouseArea { width: 50; height: 50; "
                          "MouseArea { x: -10; width: 30; height: 30 } }")
            << 0;
        QTest::newRow("inside another on the screen")
            << QByteArray("MouseArea { width: 150; height: 150 } "
                          "MouseArea { x: 50; y: 50; width: 50; height: 50 }")
            << 0;
        // From here to the disabled tap handler the controls share the 10 px of the overlapping
        // mouse areas; what clears each row is that one of the two takes no taps.
        QTest::newRow("disabled") << QByteArray(
            "MouseArea { width: 60; height: 50; enabled: false } "
            "MouseArea { x: 50; width: 50; height: 50 }")
                                  << 0;
        QTest::newRow("in a hidden item")
            << QByteArray("Item { visible: false; MouseArea { width: 60; height: 50 } } "
                          "MouseArea { x: 50; width: 50; height: 50 }")
            << 0;
        QTest::newRow("taking no button")
            << QByteArray("MouseArea { width: 60; height: 50; acceptedButtons: Qt.NoButton } "
                          "MouseArea { x: 50; width: 50; height: 50 }")
            << 0;
        QTest::newRow("disabled tap handler")
            << QByteArray("Item { width: 60; height: 50; TapHandler { enabled: false } } "
                          "MouseArea { x: 50; width: 50; height: 50 }")
            << 0;
        // Clipping cuts the first area from 60 to 50 px, where the second begins.
        QTest::newRow("clipped apart") << QByteArray("Item { width: 50; height: 50; clip: true; "
                                                     "MouseArea { width: 60; height: 50 } } "
                                                     "MouseArea { x: 50; width: 50; height: 50 }")
                                       << 0;
        QTest::newRow("outside the window")
            << QByteArray("MouseArea { y: 210; width: 60; height: 50 } "
                          "MouseArea { x: 50; y: 210; width: 50; height: 50 }")
            << 0;

        // A list scrolled 30 px under a bar across its top.
        const QByteArray list = "Flickable { y: 20; width: 200; height: 180; contentHeight: 400; "
                                "contentY: 30; MouseArea { width: 200; height: 60 } } ";
        const QByteArray bar = "MouseArea { x: 50; width: 100; height: 60 } ";
        // Later siblings lie on top. Scrolled by 30 from y 20, the list's area spans -10 to 50 and
        // meets the bar, which ends at 60. Scrolling content may pass beneath a fixed bar, but the
        // same overlap with the list on top is a fault.
        QTest::newRow("list under a bar") << list + bar << 0;
        QTest::newRow("bar under a list") << bar + list << 1;

        // A popup over the window: its dark background takes the taps its close button does
        // not; the screen behind takes none.
        const QByteArray screen = "MouseArea { width: 60; height: 50 } "
                                  "MouseArea { x: 50; width: 50; height: 50 } ";
        // `%1` is the place for one more control. replace() changes its array in place, so the
        // rows work on copies.
        const QByteArray popup = "Loader { objectName: \"popupLayer\"; anchors.fill: parent; "
                                 "sourceComponent: Item { "
                                 "MouseArea { objectName: \"darkLayer\"; anchors.fill: parent } "
                                 "MouseArea { x: 40; width: 50; height: 50 } %1 } }";
        QTest::newRow("screen under a popup") << screen + QByteArray(popup).replace("%1", "") << 0;
        // The close button spans 40 to 90 and the added area starts at 80.
        QTest::newRow("popup's own controls overlap")
            << QByteArray(popup).replace("%1", "MouseArea { x: 80; width: 50; height: 50 }") << 1;
        // A Loader with nothing loaded covers nothing, though it fills the window, so the screen's
        // own overlap counts again.
        QTest::newRow("popup layer empty")
            << screen + "Loader { objectName: \"popupLayer\"; anchors.fill: parent }" << 1;
    }

    void layoutFaults()
    {
        QFETCH(QByteArray, scene);
        QFETCH(int, faults);

        // Declared first, the engine is destroyed last, after the objects created with it.
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // The scene becomes the window's children, so it may hold several items, the first lowest.
        // The URL only names the source in messages and as a base; the text comes from the array.
        component.setData("import QtQuick\nimport QtQuick.Controls\n"
                          "Window { width: 200; height: 200; visible: true\n"
                + scene + "\n}",
            QUrl(QStringLiteral("qrc:/scene.qml")));
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto* window = qobject_cast<QQuickWindow*>(root.get());
        QVERIFY(window);
        // Runs the event loop until the window is exposed; a timeout fails here instead of as a
        // puzzling number of faults.
        QVERIFY(QTest::qWaitForWindowExposed(window));

        const QStringList found = LayoutProbe::faults(window);
        // QVERIFY2 rather than QCOMPARE, so that a failing row prints the faults found and not
        // just two numbers.
        QVERIFY2(found.size() == faults, qPrintable(found.join(u'\n')));
    }
};

QTEST_MAIN(TestWidths)
#include "tst_widths.moc"
