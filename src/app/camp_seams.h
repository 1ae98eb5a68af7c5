#pragma once

/// Gives the camp the battle's menus to make and the system's save and load screens to open.
void ConnectCamp();
