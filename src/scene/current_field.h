#pragma once

#include "field/field_settings.h"

/// The settings of the field that a script-driven scene shows: its camera, lens, lights and fog.
/// The field object loads them and draws with them; the camera follows the player through them.
inline FieldSettings CurrentFieldSettings;
