#pragma once

#include "settings/ScreenKind.h"

class Screen;
struct ScreenContext;

// Builds the screen object of a kind.
Screen* createScreen(ScreenKind kind, const ScreenContext& context);
