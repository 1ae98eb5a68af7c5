#pragma once

// All that an effect class or a row of the catalogue is written with.

#include "effect/effect_system.h"
#include "effect/kit/carrier.h"
#include "effect/kit/colors.h"
#include "effect/kit/curves.h"
#include "effect/kit/draws.h"
#include "effect/kit/fire_spawners.h"
#include "effect/kit/hit_spawners.h"
#include "effect/kit/particle.h"
#include "effect/kit/recipe.h"
#include "effect/kit/ring_spawners.h"
#include "effect/kit/shape.h"
#include "effect/kit/smoke_spawners.h"
#include "effect/kit/space.h"
#include "effect/kit/spark_spawners.h"
#include "effect/shapes/lightning.h"
#include "effect/view_snapshot.h"
