#pragma once

#include "settings/ScreenKind.h"

#include <QString>

// How a screen fades its parts in once its first layout pass is done.
enum class MainViewFade {
    ContentAndLoader, // content in, top loader out
    LoaderAfterContent, // content in, the top loader out 300 ms later
    ContentAndBothLoaders, // content in, the tabs loader and the top loader out
    ContentOnly, // content in; the top loader went out at creation
};

enum class PullToRefresh { None, Reload, IndicatorOnly };
enum class LoadMore { None, Flag, Detaching };

// What every screen of a kind has in common, and where it departs from the common life cycle:
// the one place that states each screen's row.
struct ScreenTraits
{
    QString name;
    QString title;
    // What the window's title and a screen reader call the screen, in the app's language.
    QString spokenName;
    QString menuSwitching[3];
    bool locksOrientation = true;
    bool fadesInTopLoaderAtInit = true;
    // False where the top loader fades without being shown or hidden around the fades.
    bool preloaderTogglesTopLoader = true;
    // ResizeMe before the first load.
    bool resizesBeforeLoad = false;
    bool fadesOutTopLoaderAtCreation = false;
    MainViewFade mainViewFade = MainViewFade::ContentAndLoader;
    PullToRefresh pullToRefresh = PullToRefresh::None;
    LoadMore loadMore = LoadMore::None;
    bool showingNowSlide = false;
    bool messageBox = true;

    int loadMoreDistance() const { return loadMore == LoadMore::Flag ? 150 : 100; }
};

const ScreenTraits& screenTraits(ScreenKind kind);
