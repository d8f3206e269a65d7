#pragma once

// The content moved up to game/content/; the window runner still includes it from here.
#include "game/content/GameContent.h"
