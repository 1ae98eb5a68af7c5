#include "device/graphics/effect.h"

#include "device/graphics/screen_quad.h"
#include "support/corex/log_capture.h"
#include "support/device/graphics_fixture.h"

namespace {

const platform::EffectSource greening{
    "Greening", "", {{"plain", {{"", "vec4 pixel() { return vec4(0, 1, 0, 1); }"}}}}};
const platform::EffectSource faulty{
    "Faulty", "", {{"plain", {{"void vertex() { misspelt(); }", ""}}}}};

class SharedEffect : public GraphicsTest {
protected:
    SharedEffect()
    {
        platform::RegisterEffectSource(greening);
        platform::RegisterEffectSource(faulty);
    }

    static std::shared_ptr<D3DEffect> load(std::u16string_view path)
    {
        std::shared_ptr<D3DEffect> effect;
        const HRESULT result = create_registered_resource(effect, path);
        EXPECT_EQ(SUCCEEDED(result), effect != nullptr);
        return effect;
    }

    D3DCOLOR fill_red()
    {
        D3D_ColorFill(nullptr, 0xFFFF0000);
        return pixel(0, 0);
    }

    support::log_capture_t log;
};

TEST_F(SharedEffect, IsFoundByPathWhileItLives)
{
    auto effect = load(u"shader\\greening.fxo");
    ASSERT_TRUE(effect);
    EXPECT_EQ(find_registered_resource(u"Shader\\GREENING.fxo"), effect);
    effect.reset();
    EXPECT_FALSE(find_registered_resource(u"shader\\greening.fxo"));
}

TEST_F(SharedEffect, UnknownAndFaultyEffectsAreLogged)
{
    EXPECT_FALSE(load(u"shader\\absent.fx"));
    EXPECT_TRUE(log.contains("\"shader\\absent.fx\""));
    EXPECT_FALSE(load(u"shader\\Faulty.fx"));
    EXPECT_TRUE(log.contains("misspelt"));
}

TEST_F(SharedEffect, OneThatIsLeftOpenIsNamedAndEnded)
{
    const auto first = load(u"a\\Greening.fx");
    auto second = load(u"b\\Greening.fxo");
    first->Begin();
    first->effect->BeginPass(0);
    EXPECT_EQ(fill_red(), 0xFF00FF00);

    second->Begin();
    EXPECT_EQ(D3DEffect::Current(), second.get());
    EXPECT_EQ(fill_red(), 0xFFFF0000);

    second->effect->BeginPass(0);
    second.reset();
    EXPECT_EQ(D3DEffect::Current(), nullptr);
    EXPECT_EQ(fill_red(), 0xFFFF0000);
    EXPECT_EQ(log.text(), ": Greening.fx\n: Greening.fxo\n");
}

} // namespace
