#pragma once

#include "platform/basic_types.h"
#include "platform/gfx/states.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class GraphicsDevice;
class Texture;

/// GLSL 3.30 that is appended to the fixed pipeline's own shaders, and so can
/// use all they declare (opengl/shader_library.cpp has the text).
///
/// `vertex` defines `void vertex()`, which runs after the fixed vertex stage
/// and may overwrite what that produced. It reads aPosition, aNormal, aDiffuse,
/// aSpecular, aTexCoord0, aTexCoord1, aTangent and aBinormal, and may set
/// vDiffuse, vSpecular, vTexCoord0 to 2, vFogFactor (1 is clear), its own outputs,
/// and the position through `setClipPosition(vec4)`.
///
/// `pixel` defines `vec4 pixel()`, which replaces the texture stages; the alpha
/// test and fog follow as the render states say. It reads the v-names above and
/// stageTexture0 to 2, and can call `blendStages()` for the fixed result.
///
/// Both see the matrices world, worldView and worldViewProjection, and `Lit
/// shine(position, normal, diffuse, specular)`, the device's lighting at a
/// point in view space, with `Lit.diffuse` and `Lit.specular`. Either may be
/// empty. Write `matrix * vector` for the game's `vector * matrix`; texture row
/// v = 0 is the top one, in render targets too, and so is gl_FragCoord.y = 0.
struct EffectPass {
    std::string vertex;
    std::string pixel;
};

struct EffectTechnique {
    std::string name;
    std::vector<EffectPass> passes;
};

/// How a texture parameter is sampled. One that is not listed follows the
/// states of sampler 0.
struct EffectSampler {
    std::string name;
    D3DTEXTUREFILTERTYPE filter = D3DTEXF_LINEAR;
    D3DTEXTUREADDRESS address = D3DTADDRESS_WRAP;
};

/// A shader effect that is built into the program. Its parameters are its
/// uniforms.
struct EffectSource {
    std::string name;
    std::string common; ///< Comes before both shaders of every pass: uniforms and
                        ///< functions.
    std::vector<EffectTechnique> techniques;
    std::vector<EffectSampler> samplers;
};

/// Makes an effect known by its name. Its owner does so before loading it;
/// doing it again is harmless. `source` must last as long as the program.
void RegisterEffectSource(const EffectSource& source);

/// The effect of that name, ignoring case, or null.
const EffectSource* FindEffectSource(std::string_view name);

/// An effect with values for its parameters. Every draw between BeginPass and
/// EndPass uses the values as they are at that moment; parameters that the pass
/// does not have are ignored, and those never set are zero. It must not outlive
/// its device.
class Effect {
public:
    struct Parameter {
        std::vector<float> numbers;
        std::shared_ptr<Texture> texture;
    };

    Effect(GraphicsDevice& device, const EffectSource& source);
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;
    ~Effect();

    /// Compiles every pass, to find mistakes early. On failure `errors` has the
    /// compiler's words.
    HRESULT Validate(std::string& errors);

    bool HasTechnique(std::string_view name) const;
    /// The first technique is selected to begin with. Refused during a pass.
    HRESULT SetTechnique(std::string_view name);
    HRESULT BeginPass(std::uint32_t index);
    HRESULT EndPass();

    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetVector(std::string_view name, const D3DXVECTOR4& value);
    void SetMatrix(std::string_view name, const D3DXMATRIX& value);
    /// Fills a uniform of any numeric type, or an array of them, from its first
    /// component on.
    void SetFloats(std::string_view name, std::span<const float> values);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);

    /// The value last set under that name, or null.
    const Parameter* FindParameter(std::string_view name) const;

    const EffectSource& source() const { return source_; }
    const EffectTechnique* technique() const { return technique_; }
    /// The pass that has begun, or null.
    const EffectPass* pass() const { return pass_; }

private:
    const EffectTechnique* FindTechnique(std::string_view name) const;
    Parameter& ParameterNamed(std::string_view name);

    GraphicsDevice& device_;
    const EffectSource& source_;
    const EffectTechnique* technique_ = nullptr;
    const EffectPass* pass_ = nullptr;
    std::map<std::string, Parameter, std::less<>> parameters_;
};

} // namespace platform
