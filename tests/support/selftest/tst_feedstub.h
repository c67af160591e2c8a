/*
 * Declares the stub's tests as private slots, which Qt Test runs in declaration order, taking rows
 * from the matching _data slot.
 */
#pragma once

#include <QNetworkAccessManager>
#include <QObject>

class TestFeedStub : public QObject
{
    Q_OBJECT
private slots:
    void decodesFieldsByteForByte_data();
    void decodesFieldsByteForByte();
    void recordsTheRequest();
    void queueBeforeFixedBeforeDefault();
    void releasesHeldAnswersInReverse();
    void releaseAfterTheClientLeft();
    void failures_data();
    void failures();
    void closeOnceIsRetriedByTheClient();
    void refusesConnectionsWhileDown();
    void servesFixtureFiles();
    void aWaitEndsWithTheAnswerAndMovesNoVirtualTime();
    void fixtureConnectsToLoopbackOnly_data();
    void fixtureConnectsToLoopbackOnly();

private:
    /* Lives across the tests, whereas the stubs are made anew in each. */
    QNetworkAccessManager m_network;
};
