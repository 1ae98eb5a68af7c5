#pragma once

#include "platform/gfx/vertex_layout.h"

namespace platform::gl {

struct VertexAttribute {
    int VertexLayout::*offset;
    int floats; ///< 0 for a packed colour.
    const char* declaration;
    const char* fallback; ///< What the shaders see when the vertices lack it.
};

/// The parts of a vertex, in the order of their attribute locations.
inline constexpr VertexAttribute kVertexAttributes[] = {
    {&VertexLayout::position, 3, "vec4 aPosition", "vec4(0.0, 0.0, 0.0, 1.0)"},
    {&VertexLayout::normal, 3, "vec3 aNormal", "vec3(0.0)"},
    {&VertexLayout::diffuse, 0, "vec4 aDiffuse", "vec4(1.0)"},
    {&VertexLayout::specular, 0, "vec4 aSpecular", "vec4(0.0, 0.0, 0.0, 1.0)"},
    {&VertexLayout::texCoord0, 2, "vec2 aTexCoord0", "vec2(0.0)"},
    {&VertexLayout::texCoord1, 2, "vec2 aTexCoord1", "vec2(0.0)"},
    {&VertexLayout::tangent, 3, "vec3 aTangent", "vec3(0.0)"},
    {&VertexLayout::binormal, 3, "vec3 aBinormal", "vec3(0.0)"},
};

} // namespace platform::gl
