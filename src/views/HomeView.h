#pragma once

#include "Screen.h"

// The first screen of the app, and the one the logo opens. It stays alive while other screens
// cover it.
class HomeView : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Screens are made by the navigator")
    Q_PROPERTY(bool answered READ answered NOTIFY answeredChanged)

public:
    explicit HomeView(const ScreenContext& context, QObject* parent = nullptr);

    bool answered() const { return m_answered; }

    void creationCompleteHandler() override;
    void removedFromStageHandler() override;
    // The home screen has no message box.
    void Toask(const QString&, bool = true, bool = false) override { }

    void GetHomeViewData();

signals:
    void answeredChanged();

protected:
    void sendFirstRequests() override;

private:
    void applyHomeAnswer(const FeedDocument& document);

    bool m_answered = false;
};
