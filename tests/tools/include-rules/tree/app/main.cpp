#include <curl/curl.h>

#include "game/flow/GameTypes.h"
