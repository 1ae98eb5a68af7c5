#include "corex/log.h"
#include "fuzz/fuzz.h"
#include "platform/mesh/surface_vectors.h"
#include "platform/mesh/x_scene.h"
#include "support/device/model_files.h"

namespace {

void use_as_model(byte_view_t bytes)
{
    support::test_files_t files;
    files.add(u"model.x", bytes);
    std::shared_ptr<D3DObject> loaded;
    if (FAILED(D3DObject::Create(loaded, u"model.x")))
        return;

    const std::shared_ptr<D3DObject> model = loaded->Duplicate();
    for (int set = 0; set < 3; ++set) {
        model->SetAnimation(0.2, set);
        model->Update(1.1);
    }
    model->ForEachMeshContainer([&](D3DObjectFrame&, D3DMeshContainer& container) {
        platform::Mesh& mesh = container.source_mesh();
        D3DXComputeNormals(mesh, GenerateAdjacency(mesh));
        D3DXComputeTangent(mesh);
        container.SetAlpha(100);
        return SUCCEEDED(model->QueueLoad(container));
    });
}

void run(byte_view_t bytes)
{
    const log_silence_t quiet;
    use_as_model(bytes);

    platform::Mesh mesh;
    std::vector<D3DXMATERIAL> materials;
    std::string fault;
    D3DXLoadMeshFromXInMemory(bytes, mesh, materials, fault);
}

std::vector<bytes_t> seeds()
{
    using namespace support;
    const std::string ours =
        R"(Placement { 1;1;1;; 0;90;0;; 0;0;0;; } Events { "Lift"; 1; 1; 2;1;7;; })";
    return {x_text(std::string(game_templates) + ours + std::string(skinned_triangle)),
            exported_x_file("test_cube_text.x"), exported_x_file("test_cube_binary.x"),
            exported_x_file("test_cube_compressed.x"),
            exported_x_file("kwxport_test_cubewithvcolors.x")};
}

} // namespace

fuzz::target_t fuzz::x_file()
{
    return {run, seeds};
}
