/*
 * Collects a sex, a birthday and a list of traits over three pages, then saves them locally and
 * posts them. Toggle listeners keep `current_sex` and `trait_str_list` up to date while the user
 * taps, whereas the birthday is read from the wheels only in Send. OnFirstShow wires everything in
 * a fixed order: toggles and their listeners first, then the stored answers, which need the filled
 * toggle list, and the first page last. Both ways of finishing the trait page end in Send.
 */
#include "screens/profile/Characteristicpanel.h"

#include <stdexcept>
#include <string>

#include "core/DataKeys.h"
#include "core/EventIds.h"
#include "core/GameEventManager.h"
#include "net/HttpManager.h"
#include "net/ServerPaths.h"
#include "platform/engine/Element.h"
#include "platform/engine/PropertyIO.h"
#include "platform/json/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "screenmanager/UIManager.h"
#include "screens/ScreenRegistry.h"
#include "screens/profile/AgeListView.h"
#include "screens/profile/ProfileRules.h"
#include "store/DataManager.h"

namespace zephyl {

ZEPHYL_REGISTER_SCREEN(Characteristicpanel)

namespace {

// The element below the trait page whose children are the trait tick boxes.
constexpr std::string_view kTraitBoxes = "toggle";
// The text below a tick box that names its trait.
constexpr std::string_view kTraitLabel = "Label";

// The label text is the trait's identity: it is matched against stored traits and is what gets
// saved. A missing "Label" element and one without a text component both end in the same
// exception, so a badly built box fails when its label is first needed.
std::string LabelOf(const ui::Toggle& toggle) {
    const engine::Element* label = toggle.GetElement().FindDescendant(kTraitLabel);
    const ui::Text* text = label ? label->GetComponent<ui::Text>() : nullptr;
    if (!text)
        throw std::logic_error("trait box '" + toggle.GetElement().Name() +
                               "' has no text \"Label\"");
    return text->GetText();
}

// `mirrored` decides whether the value also goes to the host's copy; of the four saves in Send
// only the sex asks for that.
void Store(std::string_view key, std::string value, bool mirrored) {
    DataManager::instance->SaveData(std::string(key), std::move(value), true, mirrored);
}

}  // namespace

void Characteristicpanel::Describe(engine::PropertyIO& io) {
    io.Ref("btn_close", btn_close);
    io.Ref("btn_set_next", btn_set_next);
    io.Ref("btn_age_next", btn_age_next);
    io.Ref("btn_trait_next", btn_trait_next);
    io.Ref("btn_all_trait", btn_all_trait);
    io.RefList("sex_toggles", sex_toggles);
    io.RefList("sex_togglesMask", sex_togglesMask);
    io.Ref("ageListView", ageListView);
    io.RefList("traitToggleList", traitToggleList);
    io.Ref("sex_page", sex_page);
    io.Ref("age_page", age_page);
    io.Ref("trait_page", trait_page);
}

// The two sex lists are parallel, with mask i covering the picture of toggle i. The size check
// must come before the loop, which indexes both lists by the same i.
void Characteristicpanel::OnFirstShow() {
    if (sex_togglesMask.size() != sex_toggles.size())
        throw std::logic_error("Characteristicpanel: one mask for each sex toggle");
    for (std::size_t i = 0; i < sex_toggles.size(); ++i) {
        sex_toggles[i]->onValueChanged.AddListener([this](bool on) { OnSexChanged(on); });
        // Sets only the mask from the toggle's initial state. `current_sex` is left at 0 here and
        // changes only through OnSexChanged.
        sex_togglesMask[i]->SetActive(!sex_toggles[i]->IsOn());
    }

    const engine::Element* boxes = trait_page->FindDescendant(kTraitBoxes);
    if (!boxes) throw std::logic_error("Characteristicpanel: the trait page has no \"toggle\"");
    for (std::size_t i = 0; i < boxes->ChildCount(); ++i) {
        auto* toggle = boxes->Child(i)->GetComponent<ui::Toggle>();
        // Children without a toggle, such as decoration, are passed over, so indices in
        // `traitToggleList` need not match child indices.
        if (!toggle) continue;
        traitToggleList.push_back(toggle);
        toggle->onValueChanged.AddListener([this](bool on) { OnTraitChanged(on); });
    }

    const bool fromTheCards = UIManager::instance->LayerOf(GetElement()) == UILAYER::UI_MIDLE;
    btn_close->GetElement().SetActive(fromTheCards);
    btn_close->onClick.AddListener(
        [] { UIManager::instance->HideUI(ScreenName::Characteristicpanel, false); });
    // Has to follow the loop that fills `traitToggleList`, since stored traits are looked up
    // there. The wheels take a start date only in their own OnFirstShow, so a later call would not
    // move them.
    if (fromTheCards) StartFromStoredAnswers();

    btn_set_next->onClick.AddListener([this] { ShowPage(age_page); });
    btn_age_next->onClick.AddListener([this] { ShowPage(trait_page); });
    btn_trait_next->onClick.AddListener([this] { Send(); });
    btn_all_trait->onClick.AddListener([this] {
        ChooseAllTraits();
        Send();
    });
    ShowPage(sex_page);
}

void Characteristicpanel::StartFromStoredAnswers() {
    const StoredAnswers answers =
        StoredAnswersOf(DataManager::instance->GetData(DataKey::DATAKEY_USERINFO));
    // The cast also rejects negative values: -1 becomes a huge unsigned number and fails the size
    // test, so the index below stays in range.
    if (answers.gender && static_cast<std::size_t>(*answers.gender) < sex_toggles.size())
        sex_toggles[static_cast<std::size_t>(*answers.gender)]->SetIsOn(true);
    if (answers.birthday)
        ageListView->StartFrom(answers.birthday->year, answers.birthday->month,
                               answers.birthday->day);
    // Ticked in the stored order, which the chosen list keeps.
    for (const std::string& trait : answers.traits)
        for (const engine::Weak<ui::Toggle>& toggle : traitToggleList)
            if (LabelOf(*toggle) == trait) toggle->SetIsOn(true);
}

// Compares element pointers, so `page` has to refer to one of the three page members; any other
// element would leave all three hidden.
void Characteristicpanel::ShowPage(const engine::Weak<engine::Element>& page) {
    for (const engine::Weak<engine::Element>* each : {&sex_page, &age_page, &trait_page})
        (*each)->SetActive(each->Get() == page.Get());
}

void Characteristicpanel::OnSexChanged(bool on) {
    // Turning one choice on turns the other off first; that change says nothing new.
    if (!on) return;
    // Goes over all toggles because the event does not say which one changed. The position in
    // `sex_toggles` is the stored answer, so reordering that list would change the meaning of
    // saved data.
    for (std::size_t i = 0; i < sex_toggles.size(); ++i) {
        const bool chosen = sex_toggles[i]->IsOn();
        sex_togglesMask[i]->SetActive(!chosen);
        if (chosen) current_sex = static_cast<int>(i);
    }
}

// A snapshot in box order, with labels read anew on each call; a box without a label text makes it
// throw.
std::vector<TraitTick> Characteristicpanel::Ticks() const {
    std::vector<TraitTick> ticks;
    for (const engine::Weak<ui::Toggle>& toggle : traitToggleList)
        ticks.push_back({LabelOf(*toggle), toggle->IsOn()});
    return ticks;
}

// The flag alone does not tell which box changed, so the whole tick state is handed over along
// with the list to be updated.
void Characteristicpanel::OnTraitChanged(bool /*on*/) { FollowTicks(trait_str_list, Ticks()); }

// Replaces whatever was chosen so far. It must run before Send, which reads `trait_str_list` as it
// stands.
void Characteristicpanel::ChooseAllTraits() { trait_str_list = AllTraitLabels(Ticks()); }

// Body, separate keys and user record are all built from the same three values, so what is stored
// and what is posted agree. Wheels that have not centred an item still supply their default
// values.
void Characteristicpanel::Send() {
    const AgeListView& wheels = *ageListView;
    const std::string birthday = BirthdayText(
        wheels.current_selecty_year, wheels.current_select_month, wheels.current_select_day);
    const json::Json body = QuestionnaireBody(current_sex, birthday, trait_str_list);

    // The home page reads the answers from the store as soon as it hears of them, before the
    // server has answered.
    Store(DataKey::DATAKEY_PERSONALITY, json::Serialize(PersonalityArray(trait_str_list)), false);
    Store(DataKey::DATAKEY_BIRTHDAY, birthday, false);
    // The stored record is the base for the new one, with an empty text when nothing has been
    // saved yet.
    const std::string record =
        DataManager::instance->GetData(DataKey::DATAKEY_USERINFO).value_or("");
    Store(DataKey::DATAKEY_USERINFO,
          json::Serialize(RecordWithProfile(record, current_sex, birthday, trait_str_list)), false);
    // The keyboard reads the sex from the host's copy.
    Store(DataKey::DATAKET_USERGENDER, std::to_string(current_sex), true);
    GameEventManager::instance->DispatchEvent(EventId::EVENT_USERINFOUPDATE, nullptr, nullptr);

    HttpManager::instance->HttpPostToServer(ServerPath::userUpdate, body, true);
}

}  // namespace zephyl
