#pragma once

#include "views/scaffold/Screen.h"

#include <QUrl>

// The about page: the channel's picture and three blocks of formatted text, from one answer.
// Only the first `Info` of the answer is read; without one the page keeps its layout's content.
class AboutUs : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Screens are made by the navigator")

    Q_PROPERTY(bool loaded READ isLoaded NOTIFY aboutChanged)
    Q_PROPERTY(QUrl ImgAbout READ picture NOTIFY aboutChanged)
    Q_PROPERTY(QString lblAboutText1 READ text1 NOTIFY aboutChanged)
    Q_PROPERTY(QString lblAboutText2 READ text2 NOTIFY aboutChanged)
    Q_PROPERTY(QString lblAboutText3 READ text3 NOTIFY aboutChanged)

public:
    explicit AboutUs(const ScreenContext& context, QObject* parent = nullptr);

    bool isLoaded() const { return m_loaded; }
    QUrl picture() const { return m_picture; }
    // The three texts as the feed sent them.
    QString text1() const { return m_texts[0]; }
    QString text2() const { return m_texts[1]; }
    QString text3() const { return m_texts[2]; }

    // An about text ready for a rich-text area `labelWidth` units wide: right to left, its
    // pictures at the widths the text gives them (at most the area's) and only from the feed's
    // own folders, through the picture cache.
    Q_INVOKABLE QString richText(const QString& html, double labelWidth) const;
    QString pictureFolder() const override;

signals:
    void aboutChanged();

protected:
    void sendFirstRequests() override;

private:
    void getAboutUs();

    bool m_loaded = false;
    QUrl m_picture;
    QString m_texts[3];
};
