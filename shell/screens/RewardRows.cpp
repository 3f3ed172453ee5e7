/*
 * Fills a container with one object per reward item, remembering each in _rows so that the next
 * Show or a Clear can destroy exactly those and leave the container's other children alone.
 */
#include "shell/screens/RewardRows.h"

#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"

void RewardRows::Show(Platform::GameObject* container, const std::string& rowTemplate, const Items& items) {
    // Runs before the null check, so a null container still removes the old rows.
    Clear();
    if (container == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        Platform::GameObject* row = Platform::Templates::Instantiate(rowTemplate, container);
        if (row == nullptr) {
            return;
        }
        // Names count from one, so items[0] fills Row1.
        row->SetName("Row" + std::to_string(i + 1));
        if (auto* view = row->GetComponent<UIRewardRowViewBase>()) {
            if (view->rewardIcon() != nullptr) {
                view->rewardIcon()->SetSprite(items[i].first);
            }
            if (view->tmpAmount() != nullptr) {
                view->tmpAmount()->SetText("X" + std::to_string(items[i].second));
            }
        }
        row->SetActive(true);
        _rows.emplace_back(row);
    }
}

void RewardRows::Clear() {
    for (const Platform::Ref<Platform::GameObject>& row : _rows) {
        if (Platform::GameObject* object = row.Get()) {
            Platform::Object::Destroy(object);
        }
    }
    _rows.clear();
}
