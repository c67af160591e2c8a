/*
 * Checks the tour's control probe against small QML scenes by counting the lines of fault text it
 * returns. controlFaults_data() supplies a fragment of QML and the expected count for each row;
 * controlFaults() wraps the fragment in a window, waits until that window is exposed and hands it
 * to ControlProbe::faults(). The rows cover controls that meet the rules, controls that break one
 * or two of them, and items the probe must pass over. Only the number of lines is compared; their
 * text becomes the failure message.
 */
#include "QmlCheckedTest.h"
#include "tour/ControlProbe.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>
#include <memory>

// What the tour asks of every tappable control: a role, a name and a press action for a screen
// reader, and a touch target of 48 x 48 pixels at least.
class TestControlProbe : public QmlCheckedTest
{
    Q_OBJECT

private slots:
    // Each scene is drawn in a 200 x 200 window; `faults` is how many lines the probe lists.
    void controlFaults_data()
    {
        // The streamed type must match the column type. A bare literal would be stored as a
        // QString, so literal scenes are wrapped in QByteArray, while those joined with `spoken`
        // are QByteArray already.
        QTest::addColumn<QByteArray>("scene");
        QTest::addColumn<int>("faults");

        // A button's press is its role's own, which calls accessiblePressAction().
        const QByteArray spoken = "Accessible.role: Accessible.Button; Accessible.name: \"تشغيل\"; "
                                  "function accessiblePressAction() { tapped() } signal tapped(); ";
        QTest::newRow("a named button")
            << "MouseArea { width: 48; height: 48; " + spoken + "}" << 0;
        // Role, name and press action are all missing here, yet that makes one line, not three.
        QTest::newRow("nothing for a screen reader")
            << QByteArray("MouseArea { width: 48; height: 48 }") << 1;
        QTest::newRow("no name") << QByteArray(
            "MouseArea { width: 48; height: 48; Accessible.role: Accessible.Button; "
            "function accessiblePressAction() { } }")
                                 << 1;
        // A name of one space counts as no name, so comparing with an empty string is not enough
        // in the probe.
        QTest::newRow("a blank name")
            << QByteArray("MouseArea { width: 48; height: 48; Accessible.role: Accessible.Button; "
                          "Accessible.name: \" \"; function accessiblePressAction() { } }")
            << 1;
        QTest::newRow("no press action")
            << QByteArray("MouseArea { width: 48; height: 48; Accessible.role: Accessible.Button; "
                          "Accessible.name: \"تشغيل\" }")
            << 1;
        // The button role lists its own press, and the handler lists it again.
        QTest::newRow("press listed twice")
            << QByteArray("MouseArea { width: 48; height: 48; Accessible.role: Accessible.Button; "
                          "Accessible.name: \"تشغيل\"; Accessible.onPressAction: {} }")
            << 1;
        QTest::newRow("a tab, unfocusable to the reader") << QByteArray(
            "MouseArea { width: 48; height: 48; Accessible.role: Accessible.PageTab; "
            "Accessible.name: \"الحلقات\"; Accessible.focusable: false; "
            "Accessible.onPressAction: {} }") << 0;
        // A reader that presses the first action would only move the focus.
        QTest::newRow("a tab that takes the focus") << QByteArray(
            "MouseArea { width: 48; height: 48; Accessible.role: Accessible.PageTab; "
            "Accessible.name: \"الحلقات\"; activeFocusOnTab: true; "
            "Accessible.onPressAction: {} }") << 1;
        QTest::newRow("a text field needs no press action")
            << QByteArray("TextInput { width: 100; height: 48; "
                          "Accessible.role: Accessible.EditableText; Accessible.name: \"الاسم\" }")
            << 0;
        // One pixel short is a fault, while the 48 x 48 rows pass, so the limit itself is allowed.
        QTest::newRow("too narrow") << "MouseArea { width: 47; height: 48; " + spoken + "}" << 1;
        QTest::newRow("too low") << "MouseArea { width: 100; height: 40; " + spoken + "}" << 1;
        // One line for the size, though both sides are short, and one for the missing role, name
        // and press: 2.
        QTest::newRow("too small and silent")
            << QByteArray("MouseArea { width: 20; height: 20 }") << 2;
        QTest::newRow("a tap handler on a named item")
            << "Item { width: 48; height: 48; " + spoken + "TapHandler { } }" << 0;
        // The margin widens the touch area on both sides: 30 + 9 + 9 = 48.
        QTest::newRow("a tap handler widened to a finger")
            << "Item { width: 30; height: 30; " + spoken + "TapHandler { margin: 9 } }" << 0;
        QTest::newRow("a mouse area filling a named item") << "Rectangle { width: 48; height: 48; "
                + spoken
                + "MouseArea { anchors.fill: parent } }" << 0;
        // The inner item fills all 48 x 48 pixels, so size is no fault. The handler's direct
        // parent has no role or name, and the one a level further up does not count for it.
        QTest::newRow("a tap handler below a named item") << "Item { width: 48; height: 48; "
                + spoken + "Item { anchors.fill: parent; TapHandler { } } }"
                                                          << 1;
        QTest::newRow("a background for no screen reader")
            << QByteArray("MouseArea { anchors.fill: parent; Accessible.ignored: true }") << 0;
        QTest::newRow("hidden") << QByteArray("MouseArea { visible: false; width: 20; height: 20 }")
                                << 0;
        // The same 20 x 20 area gives 2 faults when it takes taps, so 0 means that the probe
        // skipped it.
        QTest::newRow("taking no button")
            << QByteArray("MouseArea { acceptedButtons: Qt.NoButton; width: 20; height: 20 }") << 0;
        // At y 300 the area lies below the 100 pixel high view, but scrolling can bring it in, so
        // both of its faults still count.
        QTest::newRow("scrolled out of view")
            << QByteArray("Flickable { width: 200; height: 100; clip: true; contentHeight: 400; "
                          "MouseArea { y: 300; width: 20; height: 20 } }")
            << 2;
    }

    void controlFaults()
    {
        QFETCH(QByteArray, scene);
        QFETCH(int, faults);

        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(
            "import QtQuick\nWindow { width: 200; height: 200; visible: true\n" + scene + "\n}",
            QUrl(QStringLiteral("qrc:/scene.qml")));
        // Declared after the engine and the component, so the scene is destroyed before either of
        // them.
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto* window = qobject_cast<QQuickWindow*>(root.get());
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));

        const QStringList found = ControlProbe::faults(window);
        QVERIFY2(found.size() == faults, qPrintable(found.join(u'\n')));
    }
};

QTEST_MAIN(TestControlProbe)
#include "tst_controlprobe.moc"
