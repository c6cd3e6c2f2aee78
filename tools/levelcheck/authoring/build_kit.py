"""Writes the reusable pieces the levels are made of: skeletons (assets/Skeletons),
object prefabs (assets/Prefabs) and effect prefabs (assets/VFX).

    python3 tools/levelcheck/authoring/build_kit.py
"""
from common import ORDER, box, circle, sprite, write_json

SKINS = ["classic", "spotty", "midnight", "golden", "husky", "bubblegum", "robot", "pirate",
         "corgi", "choco"]

# Dog parts: joint from the dog root, sprite centre from the joint (docs/art.md).
PART_JOINT = {
    "body": (-0.900, -0.375), "leg_front": (-0.637, -0.512), "leg_front_far": (-0.500, -0.487),
    "leg_back": (-1.175, -0.500), "leg_back_far": (-1.050, -0.480), "tail": (-1.330, -0.230),
    "head": (-0.550, -0.100), "ear_front": (-0.637, 0.500), "ear_back": (-0.237, 0.512),
    "collar": (-0.550, -0.100), "eyes": (-0.275, 0.295), "helmet": (-0.550, -0.100),
}
PART_OFFSET = {
    "body": (0.0, -0.005), "leg_front": (0.013, -0.186), "leg_front_far": (0.013, -0.186),
    "leg_back": (0.013, -0.186), "leg_back_far": (0.013, -0.186), "tail": (-0.135, 0.220),
    "head": (0.087, 0.311), "ear_front": (-0.062, -0.100), "ear_back": (0.062, 0.0),
    "collar": (0.019, -0.094), "eyes": (-0.087, 0.018), "hat": (0.087, 0.60),
    "mouth_idle": (-0.150, -0.025), "mouth_drawing": (-0.156, -0.026),
    "mouth_attack_open": (-0.144, -0.044), "mouth_attack_bite": (-0.163, -0.019),
}
BONE_PARENT = {
    "body": "root", "tail": "body", "leg_back_far": "body", "leg_front_far": "body",
    "leg_back": "body", "leg_front": "body", "head": "body", "ear_back": "head",
    "ear_front": "head", "eyes": "head", "collar": "head", "helmet": "head",
}
BONE_ORDER = ["body", "tail", "leg_back_far", "leg_front_far", "leg_back", "leg_front", "head",
              "ear_back", "ear_front", "eyes", "collar", "helmet"]
SLOTS = ["ear_back", "tail", "leg_back_far", "leg_front_far", "body", "leg_back", "leg_front",
         "collar", "head", "eyes", "ear_front", "helmet"]
EYES = ["eyes_open", "eyes_closed", "eyes_happy", "eyes_sad", "eyes_dizzy"]
MOUTHS = ["mouth_idle", "mouth_drawing", "mouth_attack_open", "mouth_attack_bite"]


def rr(v):
    return round(v, 4)


def att(skin, part, key=None):
    ox, oy = PART_OFFSET[key or part]
    return {"sprite": "../Sprites/Dog/%s/%s.svg" % (skin, part), "x": rr(ox), "y": rr(oy)}


def dog_body_skin(skin):
    a = {}
    for slot in SLOTS:
        if slot == "eyes":
            a["eyes"] = {e: att(skin, e, "eyes") for e in EYES}
        elif slot == "helmet":
            if skin == "pirate":
                a["helmet"] = {"hat": att(skin, "hat")}
        else:
            a[slot] = {slot: att(skin, slot)}
    return {"name": skin, "attachments": a}


def bones_of_dog():
    bones = [{"name": "root"}]
    for b in BONE_ORDER:
        p = BONE_PARENT[b]
        jx, jy = PART_JOINT[b]
        px, py = (0, 0) if p == "root" else PART_JOINT[p]
        bones.append({"name": b, "parent": p, "x": rr(jx - px), "y": rr(jy - py)})
    return bones


def wave(period, amp, cycles, start=0.0):
    keys = []
    for c in range(cycles):
        t0 = start + c * period
        keys += [[rr(t0), 0], [rr(t0 + period / 4), amp], [rr(t0 + period * 3 / 4), -amp]]
    keys.append([rr(start + cycles * period), 0])
    return keys


def build_dog():
    slots = []
    for s in SLOTS:
        bone = s
        # The helmet slot shows "hat", which only the pirate skin has.
        setup = {"eyes": "eyes_open", "helmet": "hat"}.get(s, s)
        slots.append({"name": s, "bone": bone, "attachment": setup})
    skins = [dict(dog_body_skin("classic"), name="default")] + [dog_body_skin(s) for s in SKINS]
    # The pirate's hat shows in its setup pose.
    pirate = next(s for s in skins if s["name"] == "pirate")
    pirate["attachments"]["helmet"] = {"hat": att("pirate", "hat", "hat")}
    idle = {"name": "idle", "duration": 3,
            "bones": {"tail": {"rotate": wave(0.5, 15, 6)},
                      "head": {"translate": [[0, [0, 0]], {"t": 0.75, "v": [0, 0.02], "ease": "InOutSine"},
                                             {"t": 1.5, "v": [0, 0], "ease": "InOutSine"},
                                             {"t": 2.25, "v": [0, 0.02], "ease": "InOutSine"}, [3, [0, 0]]]}},
            "slots": {"eyes": {"attachment": [[0, "eyes_open"], [2.88, "eyes_closed"], [3.0, "eyes_open"]]}}}
    hop = []
    for i in range(3):
        t = i * 0.4
        hop += [[rr(t), [0, 0]], {"t": rr(t + 0.2), "v": [0, 0.15], "ease": "OutQuad"}]
    hop.append({"t": 1.2, "v": [0, 0], "ease": "InQuad"})
    win = {"name": "win", "duration": 1.2,
           "bones": {"body": {"translate": hop}, "tail": {"rotate": wave(0.2, 25, 6)},
                     "ear_front": {"rotate": [[0, 0], [0.2, 12], [0.4, 0], [0.6, 12], [0.8, 0], [1.0, 12], [1.2, 0]]},
                     "ear_back": {"rotate": [[0, 0], [0.2, -10], [0.4, 0], [0.6, -10], [0.8, 0], [1.0, -10], [1.2, 0]]}},
           "slots": {"eyes": {"attachment": [[0, "eyes_happy"]]}}}
    lose = {"name": "lose_clean", "duration": 2,
            "bones": {"head": {"rotate": [[0, 0], {"t": 0.3, "v": -8, "ease": "OutQuad"}, [2, -8]],
                               "translate": [[0, [0, 0]], [0.3, [0, -0.03]], [1, [0, -0.04]], [2, [0, -0.03]]]},
                      "ear_front": {"rotate": [[0, 0], {"t": 0.3, "v": -20, "ease": "OutQuad"}, [2, -20]]},
                      "ear_back": {"rotate": [[0, 0], {"t": 0.3, "v": 20, "ease": "OutQuad"}, [2, 20]]},
                      "tail": {"rotate": [[0, -10]]}},
            "slots": {"eyes": {"attachment": [[0, "eyes_sad"]]}}}
    # The mouth animations live on the mouth skeleton; the body skeleton knows their
    # names too (doing nothing), so either skeleton accepts every animation the dog asks for.
    quiet = [{"name": n, "duration": 0.5} for n in ("Mouth_idle", "Mouth_drawing", "Mouth_Attack")]
    write_json("Skeletons/Dog.skel.json", {
        "name": "dog", "defaultMix": 0.15, "bones": bones_of_dog(), "slots": slots, "skins": skins,
        "animations": [idle, win, lose] + quiet})

    def mouth_skin(skin, name=None):
        return {"name": name or skin, "attachments": {"mouth": {m: att(skin, m) for m in MOUTHS}}}
    mouth_anims = [
        {"name": "Mouth_idle", "duration": 1, "slots": {"mouth": {"attachment": [[0, "mouth_idle"]]}}},
        {"name": "Mouth_drawing", "duration": 0.6,
         "bones": {"mouth": {"scale": [[0, 1], {"t": 0.3, "v": [1.04, 0.97], "ease": "InOutSine"}, [0.6, 1]]}},
         "slots": {"mouth": {"attachment": [[0, "mouth_drawing"]]}}},
        {"name": "Mouth_Attack", "duration": 0.3,
         "slots": {"mouth": {"attachment": [[0, "mouth_attack_open"], [0.08, "mouth_attack_bite"],
                                            [0.2, "mouth_drawing"]]}}},
    ] + [{"name": n, "duration": 0.5} for n in ("idle", "win", "lose_clean")]
    write_json("Skeletons/DogMouth.skel.json", {
        "name": "dog_mouth", "defaultMix": 0, "bones": [{"name": "root"}, {"name": "mouth", "parent": "root"}],
        "slots": [{"name": "mouth", "bone": "mouth", "attachment": "mouth_idle"}],
        "skins": [mouth_skin("classic", "default")] + [mouth_skin(s) for s in SKINS],
        "animations": mouth_anims})


ENEMIES = {"Cat": (1.30, 1.40), "Crab": (1.50, 1.15)}
CHARACTERS = {"Bunny": (1.20, 1.50), "Chick": (1.25, 1.32)}


def build_actor_skeletons():
    for name, (w, h) in ENEMIES.items():
        poses = {p: {"sprite": "../Sprites/Enemies/%s/%s.svg" % (name, p)} for p in ("idle", "blink", "threaten", "win")}
        shake = [[0, 0]]
        for i in range(8):
            shake.append([rr(0.05 + i * 0.1), 4 if i % 2 == 0 else -4])
        shake.append([0.8, 0])
        bounce = [[0, [0, 0]], {"t": 0.25, "v": [0, 0.08], "ease": "OutQuad"}, {"t": 0.5, "v": [0, 0], "ease": "InQuad"}]
        write_json("Skeletons/%s.skel.json" % name, {
            "name": name.lower(), "defaultMix": 0.1,
            "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": rr(h / 2)}],
            "slots": [{"name": "body", "bone": "body", "attachment": "idle"}],
            "skins": [{"name": "default", "attachments": {"body": poses}}],
            "animations": [
                {"name": "Idle 2", "duration": 2.5,
                 "bones": {"body": {"scale": [[0, 1], {"t": 0.6, "v": [1.03, 1.03], "ease": "InOutSine"},
                                              {"t": 1.2, "v": 1, "ease": "InOutSine"},
                                              {"t": 1.8, "v": [1.03, 1.03], "ease": "InOutSine"}, [2.5, 1]]}},
                 "slots": {"body": {"attachment": [[0, "idle"], [2.35, "blink"], [2.5, "idle"]]}}},
                {"name": "Threaten", "duration": 0.8, "bones": {"body": {"rotate": shake}},
                 "slots": {"body": {"attachment": [[0, "threaten"], [0.8, "idle"]]}}},
                {"name": "Win", "duration": 0.5, "bones": {"body": {"translate": bounce}},
                 "slots": {"body": {"attachment": [[0, "win"]]}}},
            ]})
    for name, (w, h) in CHARACTERS.items():
        poses = {p: {"sprite": "../Sprites/Characters/%s/%s.svg" % (name, p)} for p in ("idle", "dance_0", "dance_1", "lose")}
        hop = []
        for i in range(4):
            hop += [[rr(i * 0.25), [0, 0]], {"t": rr(i * 0.25 + 0.12), "v": [0, 0.1], "ease": "OutQuad"}]
        hop.append([1.0, [0, 0]])
        write_json("Skeletons/%s.skel.json" % name, {
            "name": name.lower(), "defaultMix": 0.1,
            "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": rr(h / 2)}],
            "slots": [{"name": "body", "bone": "body", "attachment": "idle"}],
            "skins": [{"name": "default", "attachments": {"body": poses}}],
            "animations": [
                {"name": "Idle", "duration": 2,
                 "bones": {"body": {"scale": [[0, 1], {"t": 1, "v": [1.02, 1.02], "ease": "InOutSine"}, [2, 1]]}},
                 "slots": {"body": {"attachment": [[0, "idle"]]}}},
                {"name": "Dance", "duration": 1, "bones": {"body": {"translate": hop}},
                 "slots": {"body": {"attachment": [[0, "dance_0"], [0.25, "dance_1"], [0.5, "dance_0"], [0.75, "dance_1"]]}}},
                {"name": "Lose_02", "duration": 1.5,
                 "bones": {"body": {"translate": [[0, [0, 0]], {"t": 0.4, "v": [0, -0.05], "ease": "OutQuad"}, [1.5, [0, -0.05]]]}},
                 "slots": {"body": {"attachment": [[0, "lose"]]}}},
            ]})


# ---- object prefabs ----------------------------------------------------------------------
# Prefabs carry the look and the colliders; a level nests them and adds the behaviour
# component with the values of that level (a nested copy's own fields cannot be
# overridden, components written on it are added).

def build_prefabs():
    write_json("Prefabs/Dog.json", {
        "name": "Dog",
        "components": [
            {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic"}},
            {"type": "DogController", "fields": {
                "dogAnim": {"path": "Graphic/Body", "type": "SkeletonAnimation"},
                "mouthAnim": {"path": "Graphic/Mouth", "type": "SkeletonAnimation"},
                "headPoint": "HeadPoint", "graphic": "Graphic", "mouthAnchor": "Graphic/MouthAnchor",
                "helmetObj": "Graphic/Helmet", "lineRenderer": "Line", "speedReturn": 3, "startRight": True}}],
        "children": [
            {"name": "HeadPoint", "tag": "Player", "layer": "Player",
             "components": [circle(0.12, True)],
             "children": [sprite("Nose", "Sprites/Dog/classic/nose", (0.0, 0.0), "nose")]},
            {"name": "Line", "components": [{"type": "LineRenderer", "fields": {
                "startWidth": 0.2, "endWidth": 0.2, "numCornerVertices": 3, "numCapVertices": 3,
                "sortingOrder": ORDER["rope"]}}]},
            {"name": "Graphic", "children": [
                {"name": "Body", "components": [{"type": "SkeletonAnimation", "fields": {
                    "skeletonData": "Skeletons/Dog", "animationName": "idle", "loop": True,
                    "sortingOrder": ORDER["dog"]}}]},
                {"name": "Mouth", "components": [{"type": "SkeletonAnimation", "fields": {
                    "skeletonData": "Skeletons/DogMouth", "animationName": "Mouth_idle", "loop": True,
                    "sortingOrder": ORDER["mouth"]}}]},
                {"name": "MouthAnchor"},
                sprite("Helmet", "Sprites/Dog/helmet", (-0.463, 0.631), "helmet", active=False),
            ]},
        ]})
    write_json("Prefabs/Candy.json", {
        "name": "Candy", "layer": "Item",
        "components": [circle(0.32, True), {"type": "Candy"}],
        "children": [sprite("Sprite", "Candy/0", (0, 0), "item")]})
    write_json("Prefabs/Helmet.json", {
        "name": "Helmet", "layer": "Item",
        "components": [circle(0.4, True), {"type": "Helmet"}],
        "children": [sprite("Sprite", "Sprites/Items/helmet_pickup", (0, 0), "item")]})
    write_json("Prefabs/WoodBox.json", {
        "name": "WoodBox", "layer": "Item",
        "components": [box((0.85, 0.85), True)],
        "children": [sprite("Sprite", "Sprites/Items/wood_box", (0, 0), "object")]})
    # A spike row, 1 unit, plate at the bottom; "Pyke" so enemies and characters die on it.
    write_json("Prefabs/Spikes.json", {
        "name": "Spikes", "tag": "Pyke", "layer": "Hazard",
        "components": [box((0.92, 0.32), True, (0, -0.02)), {"type": "Pyke"}],
        "children": [sprite("Sprite", "Sprites/Hazards/spikes", (0, 0), "hazard")]})
    write_json("Prefabs/SpikeBar.json", {
        "name": "SpikeBar", "tag": "Pyke", "layer": "Hazard",
        "components": [{"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic"}}, box((2.0, 0.45), True)],
        "children": [sprite("Sprite", "Sprites/Hazards/spike_bar", (0, 0), ORDER["wall"] - 1)]})
    write_json("Prefabs/SawBar.json", {
        "name": "SawBar", "tag": "Trap", "layer": "Hazard",
        "components": [{"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic"}}, box((2.6, 0.8), True)],
        "children": [sprite("Arm", "Sprites/Hazards/saw_bar", (0, 0), "hazard"),
                     sprite("BladeL", "Sprites/Hazards/saw_blade", (-1.0, 0), "hazard"),
                     sprite("BladeR", "Sprites/Hazards/saw_blade", (1.0, 0), "hazard")]})
    write_json("Prefabs/Anvil.json", {
        "name": "Anvil", "tag": "Trap", "layer": "Hazard",
        "components": [{"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic", "gravityScale": 2, "mass": 5,
                                                          "freezeRotation": True}},
                       box((1.0, 0.7), False), box((1.1, 0.8), True)],
        "children": [sprite("Sprite", "Sprites/Hazards/anvil", (0, 0), "hazard")]})
    write_json("Prefabs/Poison.json", {
        "name": "Poison", "tag": "Poison", "layer": "Hazard",
        "components": [box((1.2, 0.3), True, (0, -0.02)), {"type": "Poison"}],
        "children": [sprite("Sprite", "Sprites/Hazards/poison_puddle", (0, 0), "hazard")]})
    write_json("Prefabs/PoisonBottle.json", {
        "name": "PoisonBottle", "tag": "Poison", "layer": "Hazard",
        "components": [box((0.55, 0.75), True), {"type": "Poison"}],
        "children": [sprite("Sprite", "Sprites/Hazards/poison_bottle", (0, 0), "hazard")]})
    write_json("Prefabs/Bomb.json", {
        "name": "Bomb", "layer": "Bomb",
        "components": [circle(0.36, True, (0, -0.11))],
        "children": [sprite("Sprite", "Sprites/Objects/bomb_lit", (0, 0), "object")]})
    write_json("Prefabs/Gift.json", {
        "name": "Gift", "layer": "Item",
        "components": [box((0.9, 1.0), True)],
        "children": [sprite("Close", "Sprites/Objects/gift_closed", (0, 0), "object"),
                     sprite("Open", "Sprites/Objects/gift_open", (0, 0.09), "object", active=False),
                     sprite("Reward", "Sprites/Objects/gift_ad_badge", (0.33, 0.4), ORDER["object"] + 1)]})
    # The root's trigger takes the nose's touch; the solid child rolls, and lands on
    # enemies as a trap.
    write_json("Prefabs/Stone.json", {
        "name": "Stone", "layer": "Item",
        "components": [{"type": "Rigidbody2D", "fields": {"gravityScale": 1, "mass": 1, "angularDrag": 0.5}},
                       circle(0.42, True)],
        "children": [sprite("Sprite", "Sprites/Objects/stone", (0, 0), "object"),
                     {"name": "Solid", "tag": "Trap", "layer": "Item", "components": [circle(0.38, False)]}]})
    write_json("Prefabs/IronBar.json", {
        "name": "IronBar", "layer": "Item",
        "components": [{"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic"}}, box((2.0, 0.55), True)],
        "children": [sprite("Sprite", "Sprites/Objects/iron_bar", (0, 0), "object"),
                     {"name": "Block", "layer": "Wall", "components": [box((1.7, 0.3), False)]}]})
    # A pin: the ring handle at its left end is what the nose touches; the shaft blocks.
    write_json("Prefabs/Pin.json", {
        "name": "Pin", "layer": "Item",
        "components": [box((0.6, 0.5), True, (-0.72, 0))],
        "children": [sprite("Sprite", "Sprites/Objects/pin", (0, 0), "object"),
                     {"name": "Block", "layer": "Wall", "transform": {"position": [0.25, 0]},
                      "components": [box((1.4, 0.24), False)]}]})
    write_json("Prefabs/Switch.json", {
        "name": "Switch", "layer": "Item",
        "components": [box((0.7, 0.7), True, (0, 0.15))],
        # The pivot turns the lever's frame a quarter turn, so the switch's 20 (off) and
        # 160 (on) lean it right and left of upright.
        "children": [{"name": "Pivot", "transform": {"position": [0, -0.05], "rotation": -90}, "children": [
                         {"name": "Lever", "transform": {"rotation": 20},
                          "children": [sprite("Sprite", "Sprites/Items/switch_lever", (0, 0.256), "item")]}]},
                     sprite("Base", "Sprites/Items/switch_base", (0, -0.1), ORDER["item"] + 1)]})
    # A hanging rope of 2 units below its hook; the level adds the Rope component.
    write_json("Prefabs/RopeHang.json", {
        "name": "RopeHang", "layer": "Item",
        "components": [box((0.3, 1.8), True, (0, -1.0))],
        "children": [sprite("Hook", "Sprites/Items/rope_anchor", (0, 0.1), ORDER["object"] + 1)]
        + [sprite("Seg%d" % i, "Sprites/Items/rope_segment", (0, -0.2 - 0.4 * i), "object") for i in range(5)]
        + [sprite("Knot", "Sprites/Items/rope_knot", (0, -2.0), "object")]})
    # Door: a leaf that slides into its housing; the level adds the Door component.
    write_json("Prefabs/Door.json", {
        "name": "Door",
        "children": [{"name": "Leaf", "layer": "Wall", "components": [box((0.4, 1.95), False)],
                      "children": [sprite("Sprite", "Sprites/Objects/door_leaf", (0, 0), ORDER["wall"] - 1)]},
                     sprite("Cap", "Sprites/Objects/door_cap", (0, 1.1), ORDER["object"] + 1)]})
    write_json("Prefabs/Laser.json", {
        "name": "Laser",
        "components": [{"type": "LineRenderer", "fields": {
            "startWidth": 0.12, "endWidth": 0.12, "startColor": "#ff2a4a", "endColor": "#ff6a7a",
            "numCapVertices": 3, "sortingOrder": ORDER["beam"]}}],
        "children": [sprite("Emitter", "Sprites/Hazards/laser_emitter", (0, 0), ORDER["beam"] + 1),
                     {"name": "Start", "transform": {"position": [0.31, 0]}},
                     {"name": "Sparks", "components": [{"type": "ParticleSystem", "fields": {
                         "sprite": "Sprites/VFX/spark",
                         "main": {"looping": True, "playOnAwake": False, "duration": 1, "rateOverTime": 24,
                                  "startLifetimeMin": 0.2, "startLifetimeMax": 0.4, "startSpeedMin": 1,
                                  "startSpeedMax": 2.5, "startSizeMin": 0.12, "startSizeMax": 0.22,
                                  "sizeOverLifetimeEnd": 0.2, "colorOverLifetimeEnd": [1, 1, 1, 0],
                                  "startColor": "#ffd0d8"},
                         "sortingOrder": ORDER["beam"] + 1}}]}]})
    write_json("Prefabs/Saw.json", {
        "name": "Saw", "tag": "Trap", "layer": "Hazard",
        "components": [{"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic"}}, circle(0.42, True),
                       {"type": "AudioSource"}],
        "children": [sprite("Graphic", "Sprites/Hazards/saw_blade", (0, 0), "hazard"),
                     sprite("Notice", "Sprites/Hazards/saw_notice", (0, 0.8), ORDER["hazard"] + 1, active=False),
                     # The track is drawn in world space, so it stays put while the saw runs.
                     {"name": "Track", "components": [{"type": "LineRenderer", "fields": {
                         "startWidth": 0.16, "endWidth": 0.16, "startColor": "#4a546c", "endColor": "#4a546c",
                         "numCapVertices": 3, "useWorldSpace": True, "sortingOrder": ORDER["track"]}}]}]})
    for name, look in (("Enemy", "Cat"), ("EnemyCrab", "Crab")):
        w, h = ENEMIES[look]
        write_json("Prefabs/%s.json" % name, {
            "name": name, "tag": "Enemy", "layer": "Character",
            "components": [circle(0.5, False, (0, h / 2 - 0.05)),
                           {"type": "EnemyControler", "fields": {"anim": {"path": ".", "type": "SkeletonAnimation"}}},
                           {"type": "SkeletonAnimation", "fields": {
                               "skeletonData": "Skeletons/%s" % look, "animationName": "Idle 2", "loop": True,
                               "sortingOrder": ORDER["actor"]}}]})
    for name, look in (("Character", "Bunny"), ("CharacterChick", "Chick")):
        w, h = CHARACTERS[look]
        write_json("Prefabs/%s.json" % name, {
            "name": name, "tag": "Character", "layer": "Character",
            "components": [circle(0.5, False, (0, h / 2 - 0.05)),
                           {"type": "CharacterController", "fields": {
                               "anim": {"path": ".", "type": "SkeletonAnimation"}, "helpObj": "Help",
                               "spriteRenderer": {"path": "Help/Candy", "type": "SpriteRenderer"}}},
                           {"type": "SkeletonAnimation", "fields": {
                               "skeletonData": "Skeletons/%s" % look, "animationName": "Idle", "loop": True,
                               "sortingOrder": ORDER["actor"]}}],
            "children": [{"name": "Help", "transform": {"position": [0.55, h + 0.35]}, "children": [
                sprite("Bubble", "Sprites/Characters/help_bubble", (0, 0), ORDER["actor"] + 1),
                sprite("Candy", "Candy/0", (0, 0.05), ORDER["actor"] + 2, scale=0.62)]}]})


# ---- effects -----------------------------------------------------------------------------

def ps(name, sprite_path, main, order=ORDER["vfx"], pos=(0, 0)):
    return {"name": name, "transform": {"position": list(pos)},
            "components": [{"type": "ParticleSystem", "fields": {
                "sprite": sprite_path, "main": main, "sortingOrder": order}}]}


def burst(count, life, speed, size, gravity=0.0, end_size=1.0, fade=True, rot=(0, 360), color=None,
          shape=0.0, angle=360, duration=None):
    m = {"duration": duration if duration is not None else life[1], "looping": False, "playOnAwake": True,
         "rateOverTime": 0, "bursts": [{"time": 0, "count": count}],
         "startLifetimeMin": life[0], "startLifetimeMax": life[1], "startSpeedMin": speed[0],
         "startSpeedMax": speed[1], "startSizeMin": size[0], "startSizeMax": size[1],
         "gravityModifier": gravity, "sizeOverLifetimeEnd": end_size,
         "startRotationMin": rot[0], "startRotationMax": rot[1], "shapeRadius": shape, "shapeAngle": angle}
    if fade:
        m["colorOverLifetimeEnd"] = [1, 1, 1, 0]
    if color:
        m["startColor"] = color
    return m


def vfx(name, root_main, root_sprite, children, life):
    """The root system outlives every child, so when it stops the whole effect goes back
    to the pool."""
    root_main = dict(root_main)
    root_main["stopAction"] = "Recycle"
    root_main["duration"] = max(root_main["duration"], life)
    root_main["startLifetimeMax"] = max(root_main["startLifetimeMax"], life)
    node = ps(name, root_sprite, root_main)
    node["children"] = children
    write_json("VFX/%s.json" % name, node)


def build_vfx():
    V = "Sprites/VFX/"
    vfx("VFX_Hit", burst(1, (0.25, 0.25), (0, 0), (0.8, 0.8), end_size=1.4), V + "hit",
        [ps("Stars", V + "star", burst(5, (0.35, 0.5), (2, 3.5), (0.18, 0.28), gravity=0.3, end_size=0.3)),
         ps("Sparkle", V + "sparkle", burst(3, (0.2, 0.35), (0.5, 1.5), (0.2, 0.35)))], 0.5)
    vfx("VFX_GetCandy", burst(1, (0.35, 0.35), (0, 0), (0.4, 0.4), end_size=3.0), V + "ring",
        [ps("Sparkles", V + "sparkle", burst(6, (0.3, 0.55), (1.5, 3), (0.18, 0.3), end_size=0.2)),
         ps("Stars", V + "star", burst(4, (0.4, 0.6), (1.5, 2.5), (0.2, 0.3), gravity=0.4, end_size=0.4)),
         ps("Wrapper0", V + "wrapper_0", burst(2, (0.5, 0.7), (1.5, 2.5), (0.2, 0.25), gravity=0.8)),
         ps("Wrapper1", V + "wrapper_1", burst(2, (0.5, 0.7), (1.5, 2.5), (0.2, 0.25), gravity=0.8))], 0.7)
    vfx("VFX_GetPizza", burst(1, (0.35, 0.35), (0, 0), (0.4, 0.4), end_size=3.0), V + "ring_gold",
        [ps("Crumb0", V + "crumb_0", burst(3, (0.5, 0.7), (1.5, 3), (0.14, 0.2), gravity=1.0)),
         ps("Crumb1", V + "crumb_1", burst(3, (0.5, 0.7), (1.5, 3), (0.14, 0.2), gravity=1.0)),
         ps("Crumb2", V + "crumb_2", burst(2, (0.5, 0.7), (1.5, 3), (0.14, 0.2), gravity=1.0)),
         ps("Stars", V + "star", burst(3, (0.4, 0.6), (1.5, 2.5), (0.2, 0.3), end_size=0.4))], 0.7)
    vfx("VFX_GetHelmet", burst(1, (0.45, 0.45), (0, 0), (0.5, 0.5), end_size=3.2), V + "ring_gold",
        [ps("Sparkles", V + "sparkle_gold", burst(8, (0.4, 0.7), (1.5, 3), (0.2, 0.32), end_size=0.2)),
         ps("Stars", V + "star", burst(3, (0.5, 0.7), (1, 2), (0.22, 0.3), end_size=0.4))], 0.8)
    vfx("VFX_BoxBreak", burst(3, (0.4, 0.6), (0.3, 0.8), (0.5, 0.7), end_size=1.6), V + "puff",
        [ps("Piece%d" % i, "Sprites/Objects/wood_piece_%d" % i,
            burst(1, (0.7, 0.9), (2.5, 4), (0.45, 0.45), gravity=1.5, angle=160, fade=False))
         for i in range(4)]
        + [ps("Shard%d" % i, V + "shard_wood_%d" % i, burst(2, (0.5, 0.8), (2, 3.5), (0.2, 0.25), gravity=1.2))
           for i in range(3)], 0.9)
    vfx("VFX_BombExplosion", burst(1, (0.2, 0.2), (0, 0), (1.8, 1.8), end_size=2.5), V + "flash",
        [ps("Ball%d" % i, V + "explosion_%d" % i,
            dict(burst(1, (0.08, 0.08), (0, 0), (2, 2), fade=False, rot=(0, 0)),
                 bursts=[{"time": round(0.07 * i, 2), "count": 1}], duration=0.3)) for i in range(4)]
        + [ps("Fire", V + "fire", burst(6, (0.3, 0.5), (2, 4), (0.3, 0.45), end_size=0.3)),
           ps("Smoke", V + "smoke", burst(5, (0.8, 1.2), (0.4, 1.0), (0.5, 0.8), gravity=-0.15, end_size=1.8,
                                          angle=90)),
           ps("Shards", V + "shard_stone_0", burst(4, (0.5, 0.8), (3, 5), (0.18, 0.25), gravity=1.2))], 1.2)
    vfx("VFX_CharacterDie", burst(1, (1.0, 1.0), (0.8, 0.8), (0.6, 0.6), end_size=0.9, angle=0, rot=(0, 0)),
        V + "soul",
        [ps("Puffs", V + "puff", burst(5, (0.4, 0.7), (0.6, 1.4), (0.4, 0.6), end_size=1.5)),
         ps("Stars", V + "star_white", burst(4, (0.4, 0.6), (1.5, 2.5), (0.2, 0.3), end_size=0.3))], 1.0)


if __name__ == "__main__":
    build_dog()
    build_actor_skeletons()
    build_prefabs()
    build_vfx()
    print("kit written under", __import__("common").ROOT)
