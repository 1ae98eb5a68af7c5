// The pictures and meshes that effects look up by name, and what is said when one is missing.

#include "effect/resources.h"
#include "support/corex/log_capture.h"
#include "support/effect/effect_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class EffectResources : public support::EffectTest {
protected:
    EffectResources() { ForgetEffectResources(); }
    ~EffectResources() override { ForgetEffectResources(); }
};

TEST_F(EffectResources, AMissingPictureIsLoggedOnceAndAMissingMeshAtEveryLoad)
{
    struct Case {
        std::string what;
        std::string name;
        std::function<bool()> load; ///< Whether something was found.
        int said;                   ///< Lines after two loads.
    };
    const Case cases[] = {
        {"LoadEffectTexture", "no_such_picture",
         [] { return LoadEffectTexture(u"no_such_picture") != nullptr; }, 1},
        // Every effect that asks for a mesh it cannot have says so, as each rock of a burst does.
        {"LoadEffectMesh", "no_such_mesh",
         [] { return LoadEffectMesh(u"no_such_mesh", u"no_such_mesh") != nullptr; }, 2},
    };
    for (const Case& c : cases) {
        const support::log_capture_t log;
        EXPECT_FALSE(c.load()) << c.what;
        EXPECT_FALSE(c.load()) << c.what;
        int said = 0;
        for (const std::string& line : log.lines())
            said += line.starts_with(c.what + ": ") && line.find(c.name) != std::string::npos &&
                    line.ends_with(" is missing.");
        EXPECT_EQ(said, c.said) << c.what << "\n" << log.text();
    }
}

} // namespace
