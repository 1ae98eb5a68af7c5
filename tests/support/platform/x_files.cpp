#include "support/platform/x_files.h"

#include <fstream>

namespace support {

std::vector<std::uint8_t> x_text(std::string_view body)
{
    const std::string text = "xof 0303txt 0032\n" + std::string(body);
    return {text.begin(), text.end()};
}

std::vector<std::uint8_t> exported_x_file(std::string_view name)
{
    const std::string path = "/usr/share/assimp/models/X/" + std::string(name);
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error(path + " is missing: install assimp-testmodels");
    return {std::istreambuf_iterator<char>(file), {}};
}

const std::string_view skinned_triangle = R"(
AnimTicksPerSecond { 10; }
Frame base {
    Frame tip { FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,2,0,1;; } }
    Mesh triangle {
        3; 0;0;0;, 0;2;0;, 1;1;0;;
        1; 3;0,1,2;;
        MeshNormals { 1; 0;0;-1;; 1; 3;0,0,0;; }
        MeshMaterialList { 1; 1; 0; Material red { 1;0;0;1;; 0; 0;0;0;; 1;0;0;; } }
        SkinWeights { "base"; 2; 0,2; 1,0.5; 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1;; }
        SkinWeights { "tip"; 2; 1,2; 1,0.5; 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,-2,0,1;; }
    }
}
AnimationSet Slide { Animation { { tip } AnimationKey { 2; 2; 0;3;0,2,0;;, 10;3;10,2,0;;; } } }
AnimationSet Lift { Animation { { tip } AnimationKey { 2; 2; 0;3;0,2,0;;, 10;3;0,2,10;;; } } }
AnimationSet Jerk { Animation { { tip } AnimationKey { 2; 2; 0;3;0,2,0;;, 1;3;10,2,0;;; } } }
)";

const std::string_view game_templates = R"(
template Event { <00000000-0000-0000-0000-000000000001> DWORD tick; DWORD kind; DWORD value; }
template Events {
    <46787183-A277-4CCB-B4FB-FA4ECA5676F6>
    STRING set; DWORD mode; DWORD count; array Event events[count];
}
template Placement { <DC2BED6E-02A4-41C5-98E9-A38269DE0459> Vector s; Vector r; Vector t; }
)";

testing::AssertionResult vector_near(const D3DXVECTOR3& actual, const D3DXVECTOR3& expected,
                                     float tolerance)
{
    if (D3DXVec3Length(actual - expected) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "is (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

} // namespace support
