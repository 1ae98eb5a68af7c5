#pragma once

#include "scene/model_object.h"
#include "scene/sprite_object.h"
