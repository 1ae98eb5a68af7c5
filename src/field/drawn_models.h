#pragma once

#include <functional>

class CModel;

/// Visits every model that is `drawn` somewhere, oldest first, passing the others by without
/// holding them: most of a floor's pieces stand among their first piece's copies.
void ForEachDrawnModel(const std::function<void(CModel&)>& visit);
