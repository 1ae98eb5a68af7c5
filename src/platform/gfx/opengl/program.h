#pragma once

#include "platform/gfx/device_state.h"
#include "platform/gfx/opengl/shader_builder.h"

#include <string>
#include <vector>

namespace platform::gl {

class TextureUnits;

/// A linked pair of shaders, or the reason why there is none.
class Program {
public:
    /// Leaves the program in use when it links.
    explicit Program(const ShaderText& text);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program();

    bool linked() const { return linked_; }
    const std::string& errors() const { return errors_; }

    void Use() const;

    /// Hands an effect's values to the program, which must be in use.
    void LoadParameters(const Effect& effect, const DeviceState& state, TextureUnits& units);

private:
    /// A uniform that belongs to an effect, with the value that it holds.
    struct Uniform {
        std::string name;
        int location = -1;
        unsigned type = 0;
        int arraySize = 1;
        std::vector<float> value;
        int unit = -1; ///< For a sampler.
    };

    void Attach(unsigned stage, const std::string& text);
    void BindConstantBlocks() const;
    void CollectUniforms();
    static void Upload(const Uniform& uniform);

    unsigned name_;
    bool linked_ = false;
    std::string errors_;
    std::vector<Uniform> uniforms_;
};

} // namespace platform::gl
