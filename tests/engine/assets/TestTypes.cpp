/*
 * Binds the names used in JSON to the members of the test types, so that prefabs and records can
 * be read into them. Component types also get a base and, where callbacks need them, named
 * methods.
 */
#include "TestTypes.h"

#include "engine/assets/AssetTypes.h"
#include "engine/assets/PrefabProperties.h"
#include "engine/core/TypeRegistry.h"

namespace assets_test {

using engine::TypeRegistry;

void RegisterTestTypes() {
    engine::RegisterAssetTypes();
    // The numbers have to match the enum's own values, gap included.
    TypeRegistry::RegisterEnum<Mode>("Mode", {{"Idle", 0}, {"Run", 3}});
    // The name given here appears in messages such as "Stats has no field 'mp'".
    engine::RecordType<Stats>::Name("Stats").Field("hp", &Stats::hp).Field("weights", &Stats::weights);
    // The members that record what happened, such as moved and enables, are not registered, so a
    // prefab cannot set them.
    TypeRegistry::Register<Gadget>("Gadget")
        .Base<engine::Component>()
        .Field("duration", &Gadget::duration)
        .Field("count", &Gadget::count)
        .Field("open", &Gadget::open)
        .Field("label", &Gadget::label)
        .Field("v2", &Gadget::v2)
        .Field("v3", &Gadget::v3)
        .Field("color", &Gadget::color)
        .Field("turn", &Gadget::turn)
        .Field("mask", &Gadget::mask)
        .Field("mode", &Gadget::mode)
        .Field("list", &Gadget::list)
        .Field("target", &Gadget::target)
        .Field("pivot", &Gadget::pivot)
        .Field("other", &Gadget::other)
        .Field("items", &Gadget::items)
        .Field("onOpen", &Gadget::onOpen)
        .Field("stats", &Gadget::stats)
        .Field("note", &Gadget::note)
        .Method("Move", &Gadget::Move)
        .Method("Add", &Gadget::Add)
        .Method("Say", &Gadget::Say);
    TypeRegistry::Register<Dial>("Dial").Base<engine::Component>();
    // The stored value is private, so JSON reaches it as a float passed to the setter.
    engine::PrefabProperties::Register<Dial, float>("value", &Dial::SetValue);
    // Registered although it cannot be created, so that a prefab using it is refused as abstract
    // and not as unknown.
    TypeRegistry::Register<Abstract>("Abstract").Base<engine::Component>();

    // These are plain records without a component base, so they cannot be attached to an object.
    engine::RecordType<LevelData>::Field("level", &LevelData::level).Field("prefab", &LevelData::prefab);
    engine::RecordType<LevelConfig>::Field("levels", &LevelConfig::levels);
    engine::RecordType<Info>::Field("bundle", &Info::bundle).Field("platform", &Info::platform);
    engine::RecordType<Campaign>::Field("id", &Campaign::id)
        .Field("title", &Campaign::title)
        .Field("creative_image", &Campaign::creative_image)
        .Field("score", &Campaign::score)
        .Field("live", &Campaign::live);
    engine::RecordType<Response>::Field("status", &Response::status)
        .Field("data", &Response::data)
        .Field("info", &Response::info);
}

}  // namespace assets_test
