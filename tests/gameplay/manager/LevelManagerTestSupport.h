#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/services/RemoteConfigSwitch.h"
#include "foundation/storage/UserData.h"
#include "gameplay/level/LevelContentDatabase.h"
#include "gameplay/manager/LevelManager.h"
#include "gameplay/manager/LevelModelRuntimeData.h"
#include "gameplay/manager/ShippedLevelContent.h"
#include "platform/core/GameObject.h"
#include "tests/foundation/storage/StorageLoaderTestSupport.h"

namespace LevelManagerTesting {

using namespace Pennfold::ModuleLevel;

inline const char* const SheetHeader =
    "ID\tlinkJson1\tlinkJson2\ttimeInSeconds\treviveBonusTime\thelpBonusTime\thelpFreezeTime\tcamSize1\n";

// A sheet of `rows` levels whose level n lasts 10 * n seconds and whose links are `linkBase`
// + "<n>_1.json" and "<n>_2.json".
inline std::string Sheet(int rows, const std::string& linkBase = "https://maps.test/level") {
    std::string sheet = SheetHeader;
    for (int n = 1; n <= rows; ++n) {
        std::string number = std::to_string(n);
        sheet += number + "\t" + linkBase + number + "_1.json\t" + linkBase + number + "_2.json\t" +
                 std::to_string(10 * n) + "\t5\t5\t3\t70\n";
    }
    return sheet;
}

// A one-layer map whose only cell holds `id`.
inline std::string OneCellMap(int id) {
    return R"({"layers":[{"id":1,"data":[)" + std::to_string(id) + R"(],"width":1,"height":1}]})";
}

// A temporary data folder (with the save record published), a temporary content folder, a fake
// transport and a fresh level asset trio for one level manager.
class LevelManagerFixture : public StorageTesting::LoaderFixture {
protected:
    void SetUp() override {
        LoaderFixture::SetUp();
        _userData = std::make_unique<Pennfold::UserData>();
        _userData->SetToStatic();
    }
    void TearDown() override {
        Tovrik::GameInitializer::RemoteConfigSwitch::SetReader(nullptr);
        Platform::World::Instance().Reset();
        _userData.reset();
        LoaderFixture::TearDown();
    }

    // Shipped assets: `rows` sheet rows and `levels` map pairs (map ids 100 + n and 200 + n).
    void Ship(int levels, int rows) {
        auto config = ShippedLevelContent::ConfigDatabaseFromSheet(Sheet(rows), "test sheet");
        ASSERT_TRUE(config.ok) << config.message;
        _config = config.value;
        std::vector<LevelDataPair> pairs;
        for (int n = 1; n <= levels; ++n) {
            LevelDataPair pair;
            pair.SetLevelMapDataJson1(OneCellMap(100 + n));
            pair.SetLevelMapDataJson2(OneCellMap(200 + n));
            pairs.push_back(std::move(pair));
        }
        _content = std::make_shared<LevelContentDatabase>();
        _content->SetAllLevelDatas(std::move(pairs));
    }

    // A level manager over the shipped assets, not started.
    LevelManager* MakeManager(const std::string& name = "LevelManager") {
        auto* manager = Platform::GameObject::Create(name)->AddComponent<LevelManager>();
        manager->SetServiceName(name);
        manager->SetLevelConfigDatabase(_config);
        manager->SetLevelContentDatabase(_content);
        manager->SetLevelModelRuntimeData(_runtime);
        return manager;
    }

    // Starts the service and runs frames until it reports success (at most `maxFrames`).
    void Start(LevelManager* manager, int maxFrames = 20) {
        manager->DoLoadService([this](const std::string&) { ++_successes; },
                               [this](const std::string&, const std::string& error) { _errors.push_back(error); },
                               {})
            .Forget("LevelManager start");
        for (int i = 0; i < maxFrames && !manager->isInitialized(); ++i) {
            Frames(1);
        }
        ASSERT_TRUE(manager->isInitialized());
    }

    LevelManager* StartedManager(int levels, int rows = -1) {
        Ship(levels, rows < 0 ? levels : rows);
        LevelManager* manager = MakeManager();
        Start(manager);
        return manager;
    }

    void Save(std::vector<std::pair<int, bool>> elements) {
        auto& saveDatas = _userData->levelUserData().levelSaveDatas();
        saveDatas.clear();
        for (auto [index, completed] : elements) {
            saveDatas.emplace_back(index);
            saveDatas.back().SetIsCompleted(completed);
        }
    }

    // Every level published, as level indices (-1 for none).
    std::vector<int>& RecordPublished() {
        _runtime->OnCurLevelModelChanged.Add(
            [this](LevelModel* model) { _published.push_back(model != nullptr ? model->levelIndex() : -1); });
        return _published;
    }

    std::unique_ptr<Pennfold::UserData> _userData;
    std::shared_ptr<LevelConfigDatabase> _config;
    std::shared_ptr<LevelContentDatabase> _content;
    std::shared_ptr<LevelModelRuntimeData> _runtime = std::make_shared<LevelModelRuntimeData>();
    std::vector<int> _published;
    int _successes = 0;
    std::vector<std::string> _errors;
};

} // namespace LevelManagerTesting
