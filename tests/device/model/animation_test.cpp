#include "platform/mesh/bounds.h"
#include "support/corex/log_capture.h"
#include "support/corex/virtual_machine.h"
#include "support/device/model_files.h"
#include "support/device/sound_rig.h"

#include <gmock/gmock.h>

using namespace support;
using testing::ElementsAre;

namespace {

class ModelAnimationTest : public testing::Test {
protected:
    void load(const std::string& events = "")
    {
        object = files.load(events + std::string(skinned_triangle));
        object->event_callback = [&](D3DObject&, const std::string& set,
                                     const AnimationEvent* event) {
            heard.push_back(set + (event ? ":" + std::to_string(event->value) : ":end"));
        };
    }

    /// After that long, the skinned corner that follows the tip is at (x, 2, z).
    testing::AssertionResult tip_after(double seconds, float x, float z)
    {
        object->Update(seconds);
        object->QueueLoad(first_container(*object));
        return vector_near(first_container(*object).mesh().positions()[1], {x, 2, z}, 1e-3f);
    }

    model_files_t files;
    std::shared_ptr<D3DObject> object;
    std::vector<std::string> heard;
};

TEST_F(ModelAnimationTest, StandsStillUntilTheFirstAnimationWhichDoesNotFade)
{
    load();
    EXPECT_TRUE(tip_after(1.5, 0, 0));
    EXPECT_TRUE(heard.empty());

    ASSERT_EQ(object->SetAnimation(0.9, object->GetAnimationIndex("SLIDE")), S_OK);
    EXPECT_TRUE(tip_after(0.4, 4, 0));
    EXPECT_TRUE(vector_near(first_container(*object).mesh().positions()[2], {3, 1, 0}));
    EXPECT_EQ(object->GetAnimationPeriod(), 1);
    EXPECT_EQ(object->GetAnimationPeriod(9), -1);
}

TEST_F(ModelAnimationTest, CrossFadesFromTheFrozenPoseForNoLongerThanTheNewSet)
{
    load();
    object->SetAnimation(0.0, "Slide");
    object->Update(0.8);
    object->SetAnimation(0.4, "Lift");
    EXPECT_TRUE(tip_after(0, 8, 0));
    EXPECT_TRUE(tip_after(0.1, 6, 0.25f));
    EXPECT_TRUE(tip_after(0.4, 0, 5));

    object->SetAnimation(50.0, "Slide");
    EXPECT_TRUE(tip_after(0.5, 2.5f, 2.5f));
}

TEST_F(ModelAnimationTest, AnUnknownSetIsLoggedAndChangesNothing)
{
    load();
    const log_capture_t log;
    object->SetAnimation(0.0, "Slide");
    EXPECT_TRUE(FAILED(object->SetAnimation(0.0, 7)));
    EXPECT_EQ(object->SetAnimation(0.0, "Fly"), E_FAIL);
    EXPECT_TRUE(log.contains("\"test.x:7:(no anime)\""));
    EXPECT_TRUE(log.contains("\"test.x:Fly\""));
    EXPECT_TRUE(tip_after(0.5, 5, 0));
}

TEST_F(ModelAnimationTest, EventsOfALongFrameComeInOrderFromTheFirstBlock)
{
    load(R"(Events { "Slide"; 0; 2; 6;1;66;, 2;0;12;; } Events { "Slide"; 1; 0; })");
    object->hold_at_end = true;
    object->SetAnimation(0.0, "Slide");
    EXPECT_TRUE(tip_after(1.3, 3, 0));
    EXPECT_THAT(heard, ElementsAre("Slide:12", "Slide:66", "Slide:end", "Slide:12"));
}

TEST_F(ModelAnimationTest, ASoundEventPlaysInsteadOfBeingReported)
{
    virtual_machine_t machine;
    sound_rig_t speakers(machine);
    files.add(u"sound\\se012.wav", steady_wav(1000, 0.5));
    load(R"(Events { "Slide"; 0; 1; 2;0;12;; })");
    object->SetAnimation(0.0, "Slide");
    object->Update(0.1);
    EXPECT_EQ(speakers.listen(0.05).back(), 0);
    object->Update(0.2);
    EXPECT_EQ(speakers.listen(0.05).back(), 1000);
    EXPECT_TRUE(heard.empty());
    object.reset();
}

TEST_F(ModelAnimationTest, HoldsItsTrueLastPoseAndFadesOutOfIt)
{
    for (const char* events : {R"(Events { "Slide"; 1; 0; })", ""}) {
        heard.clear();
        load(events);
        object->hold_at_end = *events == '\0';
        object->SetAnimation(0.0, "Slide");
        EXPECT_TRUE(tip_after(0.97, 10, 0));
        EXPECT_TRUE(tip_after(2.5, 10, 0));
        EXPECT_THAT(heard, ElementsAre("Slide:end"));

        object->SetAnimation(0.4, "Lift");
        EXPECT_TRUE(tip_after(0.2, 5, 1));
    }
}

TEST_F(ModelAnimationTest, AHoldDuringAFadeKeepsTheNewPose)
{
    load(R"(Events { "Jerk"; 1; 0; })");
    object->SetAnimation(0.0, "Lift");
    object->Update(0.5);
    object->SetAnimation(1.0, "Jerk");
    EXPECT_TRUE(tip_after(1, 10, 0));
}

TEST_F(ModelAnimationTest, TheCallbackMayStartAnotherAnimationOrDropTheModel)
{
    load();
    object->event_callback = [&](D3DObject& model, const std::string&, const AnimationEvent*) {
        model.SetAnimation(0.0, "Lift");
        model.event_callback = [&](D3DObject&, const std::string&, const AnimationEvent*) {
            object.reset();
        };
    };
    object->SetAnimation(0.0, "Slide");
    object->Update(0.98);
    EXPECT_EQ(object->current_animation(), object->GetAnimationIndex("Lift"));
    object->Update(3);
    EXPECT_EQ(object, nullptr);
}

TEST_F(ModelAnimationTest, ADuplicateWaitsToBeStartedAndOutlivesItsSource)
{
    load(R"(Events { "Lift"; 0; 1; 1;5;55;; })");
    object->SetAnimation(0.0, "Slide");
    object->Update(0.4);
    object = object->Duplicate();
    EXPECT_EQ(find_cached_d3dobject(u"test.x"), object);
    EXPECT_TRUE(tip_after(0.3, 4, 0));

    object->event_callback = [&](D3DObject&, const std::string& set, const AnimationEvent* event) {
        heard.push_back(set + (event ? ":" + std::to_string(event->value) : ":end"));
    };
    object->SetAnimation(0.4, "Lift");
    EXPECT_TRUE(tip_after(0.2, 2, 1));
    EXPECT_THAT(heard, ElementsAre("Lift:55"));
}

TEST_F(ModelAnimationTest, ADuplicateNeverCallsTheOwnerOfItsSource)
{
    load(R"(Events { "Lift"; 0; 1; 1;5;55;; })");
    object->SetAnimation(0.0, "Lift");
    object->Update(0.1);
    // The source's callback stands for its owner, who may be gone before the copy plays.
    const std::shared_ptr<D3DObject> copy = object->Duplicate();
    EXPECT_FALSE(copy->event_callback);
    object.reset();
    heard.clear();
    copy->SetAnimation(0.0, "Lift");
    copy->Update(3);
    EXPECT_THAT(heard, testing::IsEmpty());
}

/// The vertices of a model's first mesh, skinned.
std::vector<D3DXVECTOR3> skinned_vertices(D3DObject& object)
{
    object.QueueLoad(first_container(object));
    const auto positions = first_container(object).mesh().positions();
    std::vector<D3DXVECTOR3> vertices;
    for (std::uint32_t i = 0; i < positions.size(); ++i)
        vertices.push_back(positions[i]);
    return vertices;
}

/// A model that animates soundly moves, and neither collapses nor flies apart.
void expect_sound_movement(D3DObject& object)
{
    object.SetAnimation(0.0, 0);
    object.Update(0);
    const std::vector<D3DXVECTOR3> before = skinned_vertices(object);
    object.Update(object.GetAnimationPeriod() * 0.4);
    const std::vector<D3DXVECTOR3> after = skinned_vertices(object);

    float furthest = 0;
    for (std::size_t i = 0; i < before.size(); ++i)
        furthest = std::max(furthest, D3DXVec3Length(after[i] - before[i]));
    const float radius = D3DXComputeBoundingSphere(before).radius;
    EXPECT_GT(furthest, radius / 50);
    EXPECT_NEAR(D3DXComputeBoundingSphere(after).radius, radius, radius / 2);
}

TEST_F(ModelAnimationTest, OtherExportersSkinnedModelsMove)
{
    for (const char* name : {"Testwuson.X", "BCN_Epileptic.X"}) {
        SCOPED_TRACE(name);
        files.add(u"exported.x", exported_x_file(name));
        ASSERT_EQ(D3DObject::Create(object, u"exported.x"), S_OK);
        expect_sound_movement(*object);
    }

    const log_capture_t log;
    const std::string lacking(text_of_bytes(exported_x_file("anim_test.x")));
    files.add(u"exported.x", lacking);
    EXPECT_EQ(D3DObject::Create(object, u"exported.x"), E_FAIL)
        << "its exporter left two bones out";
    EXPECT_TRUE(log.contains("no frame for the bone joint3"));
    files.add(u"exported.x", lacking + "Frame joint3 { } Frame joint4 { }");
    ASSERT_EQ(D3DObject::Create(object, u"exported.x"), S_OK);
    expect_sound_movement(*object);
}

TEST(SampleModelTest, TheCaplingStandsOnTheGroundMovesAndStrikesOnce)
{
    const sample_files_t sample;
    std::shared_ptr<D3DObject> capling;
    ASSERT_EQ(D3DObject::Create(capling, u"mesh\\enemy\\capling.x"), S_OK);
    capling->Update(0);
    const platform::BoundingBox box = D3DXComputeBoundingBox(skinned_vertices(*capling));
    EXPECT_NEAR(box.min.y, 0, 0.05);
    EXPECT_NEAR(box.max.y, 4, 0.05);
    expect_sound_movement(*capling);

    int blows = 0;
    capling->event_callback = [&](D3DObject&, const std::string&, const AnimationEvent* event) {
        blows += event != nullptr;
    };
    capling->SetAnimation(0.1, "ATTACK");
    capling->Update(3);
    EXPECT_EQ(blows, 1);
}

} // namespace
