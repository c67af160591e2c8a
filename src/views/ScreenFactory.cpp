#include "ScreenFactory.h"

#include "HomeView.h"
#include "Screen.h"

Screen* createScreen(ScreenKind kind, const ScreenContext& context)
{
    switch (kind) {
    case ScreenKind::HomeView:
        return new HomeView(context);
    default:
        return new Screen(kind, context);
    }
}
