/*
 * Prepares the level editor: it reads the level file into a setup, then registers the editor
 * scene, the play-test scene and a level scene for the edited level. The setup is frozen once
 * registered, so the file has to be read first. A single LevelData object is shared by the scene
 * builders and carries the level from the editor side to the play test.
 */
#include <filesystem>

#include "engine/assets/AssetReport.h"
#include "engine/camera/Camera.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Background.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"
#include "engine/ui/Canvas.h"
#include "game/content/ManagerScene.h"
#include "game/gameplay/PieceShapes.h"
#include "game/gameplay/authoring/AuthoringLayout.h"
#include "game/gameplay/data/LevelDataLoader.h"
#include "game/ui/UiTheme.h"
#include "game/ui/authoring/AuthoringSetup.h"
#include "game/content/LevelScene.h"
#include "game/ui/authoring/AuthoringView.h"
#include "game/ui/authoring/LevelEditor.h"
#include "game/ui/authoring/LevelEditorPanel.h"
#include "game/ui/authoring/PlayTest.h"
#include "game/visuals/Palette.h"

// The setup's level and newFile are changed only on success. A file that exists but does not load
// leaves them alone and returns the loader's report in error.
bool LoadAuthoredLevel(AuthoringSetup& setup, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::exists(setup.file, ec)) {
        setup.level = LevelData{};
        setup.level.LevelStartInfos.resize(1);
        setup.newFile = true;
        return true;
    }
    engine::AssetReport report;
    std::optional<LevelData> level = LevelDataLoader::Load(setup.file, report);
    if (!level) {
        error = report.Text() + "\nlevel file '" + setup.file +
                "' is not opened in the editor, so nothing overwrites it";
        return false;
    }
    setup.level = std::move(*level);
    setup.newFile = false;
    return true;
}

namespace {

void BuildAuthoringScene(engine::Scene& scene, const AuthoringSetup& setup,
                         const std::shared_ptr<LevelData>& playLevel) {
    engine::Node* editorNode = scene.CreateNode("LevelEditor");
    auto* editor = editorNode->AddComponent<LevelEditor>();
    auto* playTest = editorNode->AddComponent<PlayTest>();
    // PlayTest holds the shared level and a way back to the editor. The callback captures a raw
    // pointer, which relies on both components living on the same node.
    playTest->Bind(playLevel, [editor] { editor->ReturnFromPlayTest(); });

    // Camera, mat, marker, creator and canvas all hang under this one node, apart from the
    // editor's own node, so the editor can be handed the whole view as one.
    engine::Node* view = scene.CreateNode("EditorView");
    engine::Node* cameraNode = view->CreateChild("Main Camera");
    cameraNode->SetTag("MainCamera");
    auto* camera = cameraNode->AddComponent<engine::Camera>();
    camera->fieldOfView = 36;  // as the level scene's lens
    cameraNode->AddComponent<engine::Background>()->material =
        engine::Material::Gradient(Palette::kBackgroundTop, Palette::kBackgroundBottom);

    // A soft mat under the stage gives the board a floor to stand on.
    engine::Node* mat = view->CreateChild("EditorMat");
    auto* matLook = mat->AddComponent<engine::MeshRenderer>();
    // A unit plane, so EditorFraming can use the wanted width and depth directly as its scale.
    matLook->mesh = engine::Shapes::Plane(1, 1);
    matLook->material = engine::Material::Lit(Palette::kGround);
    matLook->receiveShadows = true;

    engine::Node* marker = view->CreateChild("EditorSelection");
    auto* markerLook = marker->AddComponent<engine::MeshRenderer>();
    markerLook->mesh = engine::Shapes::Torus(PillarShape::kBaseRadius + 0.14f, 0.06f);
    markerLook->material = engine::Material::Unlit(UiTheme::kSky);

    LevelCreator* creator = MakeLevelCreator(view->CreateChild("LevelCreator"));

    engine::Node* canvasNode = view->CreateChild("EditorCanvas");
    canvasNode->AddComponent<engine::ui::Canvas>();
    engine::Node* board = BuildLevelEditorPanel(canvasNode, editor);

    // Added after the panel because it needs the board node the panel returns; it does nothing
    // until both editor and board are set.
    auto* framing = cameraNode->AddComponent<EditorFraming>();
    framing->editor = editor;
    framing->board = board;
    framing->mat = mat;

    // Comes last because it hands over the pieces built above. The level passed is the one read
    // before registration.
    editor->Bind(view, creator, playTest, marker, setup.file, setup.level, setup.newFile);
}

}  // namespace

void RegisterAuthoringScenes(AuthoringSetup setup) {
    // The scene builders run later, perhaps more than once, so they share ownership of the setup
    // and the play level instead of pointing at locals of this function.
    auto shared = std::make_shared<const AuthoringSetup>(std::move(setup));
    auto playLevel = std::make_shared<LevelData>();
    engine::SceneManager::Register(
        kAuthoringSceneName, "Tools/AuthoringScene",
        [shared, playLevel](engine::Scene& s) { BuildAuthoringScene(s, *shared, playLevel); });
    engine::SceneManager::Register(
        kPlayTestSceneName, "Tools/AuthoringPlayTestScene",
        [shared, playLevel](engine::Scene& s) { BuildPlayTestScene(s, *shared, playLevel); });
    // Registered under the game's own level scene name but with the play test's path. The level is
    // dereferenced when the scene is built, so it shows what playLevel holds at that moment.
    engine::SceneManager::Register(kLevelSceneName, kPlayTestLevelScenePath,
                                   [playLevel](engine::Scene& s) {
                                       BuildLevelSceneFor(s, kLevelSceneName, *playLevel);
                                   });
}

bool PrepareAuthoring(const std::string& file, const GameContent& content, std::string& error) {
    AuthoringSetup setup;
    setup.file = file;
    setup.assets = content.assets;
    setup.poolTable = content.poolTable;
    setup.editorSettings = content.editorSettings;
    setup.levelCatalogue = content.levelCatalogue;
    // A failed read returns before any scene is registered, so there is no editor to open on a
    // file that did not load.
    if (!LoadAuthoredLevel(setup, error)) return false;
    RegisterAuthoringScenes(std::move(setup));
    return true;
}
