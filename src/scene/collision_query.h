#pragma once

#include "scene/collision.h"

/// What a query adds to the body that it moves.
struct CCollision::query_t {
    float radius = 0;
    float radius_squared = 0;
    D3DXVECTOR3 target;
    D3DXVECTOR3 delta; ///< From the body to the target.
    D3DXVECTOR3 direction;
    float length = 0;
    float length_squared = 0;
    /// How far from the target a face may lie and still take part in a search.
    float reach = 0;
};
