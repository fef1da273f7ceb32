"""The heroine's sprites: walk cycles, sitting, hiding, waking, eating, falling."""
from __future__ import annotations

from pathlib import Path

from . import palette as P
from .canvas import Canvas, save_sheet
from .figure import Pose, draw_girl, finish

W, H = 46, 50          # every ordinary frame; the feet stand on (23, 45)
FOOT_X, FOOT_Y = 23, 45


def _shift_pose(p: Pose, dx, dy) -> Pose:
    def mv(pt):
        return (pt[0] + dx, pt[1] + dy)
    return Pose(head=mv(p.head), neck=mv(p.neck), hip=mv(p.hip),
                arms=[[mv(q) for q in a] for a in p.arms],
                legs=[[mv(q) for q in l] for l in p.legs], view=p.view, face=p.face,
                feet=p.feet, hair=p.hair, hair_dx=p.hair_dx, lying=p.lying, extras=p.extras)


def standing(view="front", stride=0, bob=0, swing=None, face="calm", hair_dx=0,
             lean=0, lift=None) -> Pose:
    """Upright pose; stride -1..1 moves the near foot forward along the walking line."""
    fwd = (-2.5, 1.0) if view == "front" else (2.5, -1.0)
    if swing is None:
        swing = stride
    b = bob
    head = (23 + lean, 13 + b)
    neck = (23 + lean * 0.5, 21 + b)
    hip = (23, 31 + b)
    near_a = (21.5 + fwd[0] * stride, 44 + fwd[1] * stride)
    far_a = (24.5 - fwd[0] * stride, 44 - fwd[1] * stride)
    # The trailing leg bends a little at the knee; a passing foot is lifted off the floor.
    near_knee = ((21.5 + near_a[0]) / 2 - fwd[0] * 0.4 * max(0, -stride), 38 + b * 0.5)
    far_knee = ((24.5 + far_a[0]) / 2 - fwd[0] * 0.4 * max(0, stride), 38 + b * 0.5)
    if lift == "near":
        near_a = (near_a[0] + fwd[0] * 0.4, near_a[1] - 1)
        near_knee = (near_knee[0] + fwd[0] * 0.6, near_knee[1] - 0.5)
    elif lift == "far":
        far_a = (far_a[0] + fwd[0] * 0.4, far_a[1] - 1)
        far_knee = (far_knee[0] + fwd[0] * 0.6, far_knee[1] - 0.5)
    near_leg = [(21.5, 31 + b), near_knee, near_a]
    far_leg = [(24.5, 31 + b), far_knee, far_a]
    # Arms swing against the legs.
    near_hand = (17.5 - fwd[0] * swing * 1.0, 31 + b - fwd[1] * swing * 0.8)
    far_hand = (28.5 + fwd[0] * swing * 1.0, 31 + b + fwd[1] * swing * 0.8)
    near_arm = [(18.5, 22.5 + b), ((18.5 + near_hand[0]) / 2 - 0.5, 27 + b), near_hand]
    far_arm = [(27.5, 22.5 + b), ((27.5 + far_hand[0]) / 2 + 0.5, 27 + b), far_hand]
    if view == "front":
        return Pose(head, neck, hip, [far_arm, near_arm], [far_leg, near_leg], view="front",
                    face=face, feet="left", hair_dx=hair_dx)
    return Pose(head, neck, hip, [near_arm, far_arm], [near_leg, far_leg], view="back",
                face=face, feet="right", hair_dx=hair_dx)


def walk_cycle(view):
    # Standing (also her still frame), contact, passing, contact: the body is lowest when
    # the feet are apart, and the foot coming forward is lifted as it passes.
    return [standing(view, 0, 0, hair_dx=0), standing(view, 1, 1, hair_dx=1),
            standing(view, 0, 0, hair_dx=0, swing=0, lift="far"),
            standing(view, -1, 1, hair_dx=-1)]


def seated(view="front", face="calm", breath=0, arms=None, head_dy=0) -> Pose:
    b = breath
    if view == "front":
        head = (22, 24 + b + head_dy)
        neck = (23, 32 + b)
        hip = (25, 41)
        legs = [[(26, 41), (21, 39), (18, 44)], [(24, 42), (19, 41), (15, 44)]]
        if arms is None:
            arms = [[(27.5, 33 + b), (27, 38), (22, 40)], [(19.5, 33 + b), (18.5, 37), (19, 40)]]
        return Pose(head, neck, hip, arms, legs, view="front", face=face, feet="left", hair=0.8)
    head = (23, 24 + b + head_dy)
    neck = (23, 32 + b)
    hip = (22, 41)
    legs = [[(22, 42), (27, 38), (30, 40)], [(24, 42), (29, 39), (32, 41)]]
    if arms is None:
        arms = [[(18.5, 33 + b), (19, 38), (23, 40)], [(27.5, 33 + b), (29, 37), (29, 40)]]
    return Pose(head, neck, hip, arms, legs, view="back", face=face, feet="right", hair=0.8)


def crouched(shake=0, face="wide") -> Pose:
    """Sitting on the floor hugging her knees, head low."""
    s = shake
    head = (22 + s, 27)
    neck = (24 + s, 34)
    hip = (26, 42)
    legs = [[(26, 42), (19, 35), (20, 44)], [(25, 42), (17, 36), (17, 44)]]
    arms = [[(28 + s, 35), (22, 38), (19, 37)], [(20 + s, 35), (17, 38), (18, 37)]]
    return Pose(head, neck, hip, arms, legs, view="front", face=face, feet="left", hair=0.6,
                hair_dx=1)


def in_closet(shake=0, face="wide") -> Pose:
    """Standing upright and stiff inside a closet, both hands pressed over her
    mouth, knees a little bent; `shake` 1 or 2 is a shiver to one side."""
    d = (0, -1, 1)[shake]
    head = (23 + d, 15)
    neck = (23 + d * 0.5, 23)
    hip = (23, 32)
    legs = [[(24.5, 32), (25.5, 38), (24.5, 44)], [(21.5, 32), (20.5, 38), (21.5, 44)]]
    arms = [[(27.5 + d * 0.5, 24.5), (27, 29), (24 + d, 21)],
            [(18.5 + d * 0.5, 24.5), (18, 29), (22 + d, 21)]]
    return Pose(head, neck, hip, arms, legs, view="front", face=face, feet="left", hair=0.9)


def prone(breath=0, face="wide") -> Pose:
    """Lying flat on her front, looking out toward the viewer's left."""
    head = (10, 38 - breath)
    neck = (16, 41)
    hip = (29, 42)
    legs = [[(29, 42), (35, 42), (41, 43)], [(29, 43), (35, 44), (41, 44)]]
    arms = [[(17, 41), (14, 44), (8, 44)], [(17, 42), (12, 45), (6, 44)]]
    return Pose(head, neck, hip, arms, legs, view="front", face=face, feet="right", lying=True)


def lying_back(face="closed") -> Pose:
    """Lying on her back on the floor, head to the viewer's left."""
    head = (11, 38)
    neck = (17, 41)
    hip = (29, 42)
    legs = [[(29, 42), (35, 42), (41, 42)], [(29, 43), (35, 44), (40, 44)]]
    arms = [[(18, 40), (22, 39), (26, 40)], [(18, 43), (22, 45), (26, 44)]]
    return Pose(head, neck, hip, arms, legs, view="front", face=face, feet="up", lying=True)


def propped(face="closed") -> Pose:
    head = (15, 30)
    neck = (18, 36)
    hip = (28, 42)
    legs = [[(28, 42), (34, 42), (40, 43)], [(28, 43), (34, 44), (39, 44)]]
    arms = [[(21, 37), (23, 41), (24, 44)], [(17, 37), (15, 41), (14, 44)]]
    return Pose(head, neck, hip, arms, legs, view="front", face=face, feet="up", hair=0.7)


def kneeling(face="calm") -> Pose:
    head = (22, 20)
    neck = (23, 28)
    hip = (24, 37)
    legs = [[(25, 37), (26, 44), (31, 44)], [(23, 37), (18, 40), (19, 44)]]
    arms = [[(27.5, 29), (28, 34), (27, 38)], [(19.5, 29), (18, 34), (19, 39)]]
    return Pose(head, neck, hip, arms, legs, view="front", face=face, feet="left", hair=0.9)


def bending(view, depth, face="calm") -> Pose:
    """Bending down to pick something up; depth 1 half way, 2 crouched."""
    d = 1 if view == "front" else -1
    if depth == 1:
        head = (23 - 4 * d, 17)
        neck = (23 - 2 * d, 24)
        hip = (23 + d, 33)
        legs = [[(24.5, 33), (25 - d, 39), (24.5, 44)], [(21.5, 33), (21 - d, 39), (21.5, 44)]]
        hand = (18 if d == 1 else 29, 36)
        arms = [[(27 - 2 * d, 25), (27 - 3 * d, 30), (25 - 4 * d, 34)],
                [(19 - 2 * d, 25), (18 - d, 30), hand]]
    else:
        head = (23 - 6 * d, 25)
        neck = (23 - 3 * d, 31)
        hip = (23 + 2 * d, 38)
        legs = [[(25, 38), (20 + 0 * d, 37) if d == 1 else (28, 37), (24.5, 44)],
                [(22, 38), (17, 39) if d == 1 else (30, 39), (20.5, 44)]]
        hand = (15 if d == 1 else 32, 43)
        arms = [[(26 - 3 * d, 32), (24 - 4 * d, 37), (21 - 4 * d, 41)],
                [(20 - 3 * d, 32), (18 - 3 * d, 37), hand]]
    feet = "left" if view == "front" else "right"
    if view == "front":
        return Pose(head, neck, hip, arms, legs, view=view, face=face, feet=feet, hair=0.8)
    return Pose(head, neck, hip, arms[::-1], legs[::-1], view=view, face=face, feet=feet, hair=0.8)


def render(pose: Pose, outfit: str, size=(W, H), shadow=(FOOT_X, FOOT_Y), shadow_w=8,
           offset=(0, 0), extra_under=None, extra_over=None) -> Canvas:
    c = Canvas(*size)
    if offset != (0, 0):
        pose = _shift_pose(pose, *offset)
    if extra_under:
        extra_under(c)
    draw_girl(c, pose, outfit)
    if extra_over:
        extra_over(c)
    return finish(c, shadow, shadow_w)


BOWL = (176, 164, 150)
BOWL_SHADE = (132, 120, 110)
RICE = (236, 232, 220)


def _rice_bowl(c: Canvas, x, y, rice=True):
    """The rice bowl from the breakfast tray, its foot on (x, y)."""
    c.rect(x - 3, y - 3, x + 3, y - 1, BOWL)
    c.rect(x - 2, y - 1, x + 2, y - 1, BOWL_SHADE)
    c.rect(x - 1, y, x + 1, y, BOWL_SHADE)
    c.rect(x - 2, y - 4, x + 2, y - 4, RICE if rice else BOWL_SHADE)


def _eating(spoon_y, rice=True, spoon=True):
    """She holds the rice bowl before her chest and, with `spoon`, lifts a
    spoonful toward her mouth (the spoon's bowl at height `spoon_y`)."""
    def draw(c: Canvas):
        _rice_bowl(c, 22, 40, rice)
        if spoon:
            c.line([(17, spoon_y), (20, spoon_y + 3)], (200, 200, 206))
            c.px(16, spoon_y - 1, (200, 200, 206))
    return draw


def _bowl_set_down(c: Canvas):
    # Eaten: the empty bowl stands on the floor beside her.
    _rice_bowl(c, 33, 45, rice=False)


def build(out: Path):
    hero = out / "images" / "heroine"
    fat = out / "images" / "fatality"
    five = [5, 5, 5, 5]

    # Walking: -p has front and back files, -n and -u hold four front then four back frames.
    save_sheet(hero, "walk-pf", [render(p, "p") for p in walk_cycle("front")], five)
    save_sheet(hero, "walk-pb", [render(p, "p") for p in walk_cycle("back")], five)
    for o in ("n", "u"):
        frames = [render(p, o) for p in walk_cycle("front") + walk_cycle("back")]
        save_sheet(hero, f"walk-{o}", frames, five + five)

    # Seated on the floor, breathing slowly.
    def sit(view, outfit, face="calm"):
        return [render(seated(view, face, 0), outfit, shadow_w=10),
                render(seated(view, face, 1), outfit, shadow_w=10)]
    save_sheet(hero, "sit-nf", sit("front", "n"), [40, 40])
    save_sheet(hero, "sit-nb", sit("back", "n"), [40, 40])
    save_sheet(hero, "sit-pf", sit("front", "p"), [40, 40])
    save_sheet(hero, "sit-pb-a", sit("back", "p"), [40, 40])
    typing = []
    for k in range(3):
        y1, y2 = (35, 36, 35)[k], (36, 35, 35)[k]
        arms = [[(18.5, 33), (22, 36), (27, y1)], [(27.5, 33), (30, 35), (32, y2)]]
        typing.append(render(seated("back", "calm", 0, arms=arms, head_dy=1), "p",
                             shadow_w=10))
    save_sheet(hero, "sit-pb-b", typing, [6, 6, 8])

    # Hiding: flat on the floor under the table or the bed (1), and standing
    # pressed into the dark of a closet among the hanging clothes (2).
    for o in ("n", "u"):
        save_sheet(hero, f"hide-{o}1", [render(prone(0), o, shadow=(24, 45), shadow_w=18),
                                        render(prone(1), o, shadow=(24, 45), shadow_w=18)],
                   [30, 30])
        save_sheet(hero, f"hide-{o}2", [render(in_closet(0), o), render(in_closet(1), o),
                                        render(in_closet(0), o), render(in_closet(2), o)],
                   [20, 3, 20, 3])

    # Picking something up: three frames front, three back.
    for o in ("n", "p"):
        frames = []
        for view in ("front", "back"):
            frames += [render(standing(view), o), render(bending(view, 1), o),
                       render(bending(view, 2), o)]
        save_sheet(hero, f"pickup-{o}", frames, [6, 6, 12, 6, 6, 12])

    # Looking up at something high: a larger frame with the feet on (25, 52).
    look = []
    for k in range(2):
        p = standing("front", face="wide")
        p.head = (p.head[0] + 1, p.head[1] - 1 + k)
        p.arms[1] = [(18.5, 22.5), (19, 26), (22, 25)]
        look.append(render(p, "n", size=(50, 57), shadow=(25, 52), offset=(2, 7)))
    save_sheet(hero, "look", look, [30, 30])

    # Recoiling: a step back, hands raised.
    recoil = []
    for k, back in enumerate((0, 1, 2)):
        p = standing("front", stride=-0.6 * back, face="wide", swing=0)
        p = _shift_pose(p, back, -0 if k < 2 else 0)
        p.arms = [[(27.5 + back, 22.5), (29 + back, 25), (26 + back, 22)],
                  [(18.5 + back, 22.5), (17 + back, 25), (20 + back, 22)]]
        recoil.append(render(p, "n"))
    save_sheet(hero, "recoil-n", recoil, [4, 4, 30])

    # Waking at night on the floor, then getting up.
    save_sheet(hero, "wakeup-n-a", [render(lying_back("closed"), "n", shadow=(25, 45),
                                           shadow_w=17),
                                    render(propped("closed"), "n", shadow=(27, 45),
                                           shadow_w=15),
                                    render(seated("front", "calm"), "n", shadow_w=10)],
               [10, 10, 10])
    save_sheet(hero, "wakeup-n-b", [render(seated("front", "calm"), "n", shadow_w=10),
                                    render(kneeling("calm"), "n", shadow_w=9),
                                    render(standing("front", bob=1), "n")], [7, 7, 7])

    # Waking in bed: head on the pillow, eyes opening, sitting up (the blanket covers her legs).
    save_sheet(hero, "wakeup-p", [_in_bed("closed", 0), _in_bed("calm", 0), _in_bed("calm", 1)],
               [10, 10, 10])

    # Eating breakfast on the floor from the rice bowl she took off the tray
    # (the tray shows it gone), then feeling sick after it.
    eat = []
    for k, (hand_y, face) in enumerate(((37, "calm"), (33, "calm"), (27, "closed"), (33, "calm"))):
        arms = [[(27.5, 33), (27, 38), (23, 38)], [(19.5, 33), (17, 36), (19, hand_y)]]
        eat.append(render(seated("front", face, 0, arms=arms), "p", shadow_w=10,
                          extra_over=_eating(hand_y - 3)))
    for k in range(2):
        arms = [[(27.5, 33), (27, 38), (23, 38)], [(19.5, 33), (18, 37), (20, 38)]]
        eat.append(render(seated("front", "closed" if k else "calm", k, arms=arms), "p",
                          shadow_w=10, extra_over=_eating(0, rice=k == 0, spoon=False)))
    save_sheet(hero, "eat-p", eat, [8, 8, 10, 8, 30, 30])
    rev = []
    for k, (dx, face) in enumerate(((0, "pain"), (0, "pain"), (1, "closed"), (-1, "pain"))):
        arms = [[(27.5, 33), (25, 36), (23, 37)], [(19.5, 33), (18, 30), (20, 28)]]
        p = seated("front", face, 1 if k == 2 else 0, arms=arms)
        p.head = (p.head[0] + dx, p.head[1] + 1)
        rev.append(render(p, "p", shadow_w=10, extra_under=_bowl_set_down))
    save_sheet(hero, "eat-p-rev", rev, [20, 8, 8, 8])

    # Collapsing at the desk: sway, sink to the knees, lie still.
    down = [render(standing("front", lean=-1, face="pain"), "p"),
            render(kneeling("pain"), "p", shadow_w=9),
            render(lying_back("closed"), "p", shadow=(25, 45), shadow_w=17),
            render(_breathing(lying_back("closed")), "p", shadow=(25, 45), shadow_w=17)]
    save_sheet(hero, "down-p", down, [8, 8, 60, 60])

    from . import heroine_fatality
    heroine_fatality.build(fat)


def _breathing(p: Pose) -> Pose:
    """The same lying pose with the chest risen a pixel."""
    p.neck = (p.neck[0], p.neck[1] - 1)
    p.arms = [[(q[0], q[1] - (1 if i < 2 else 0)) for i, q in enumerate(a)] for a in p.arms]
    return p


def sitting_up_in_bed() -> Canvas:
    """Bolt upright in bed out of a bad dream, one hand at her chest, panting:
    in the frame of the waking pictures, so that the bed's lifted blanket can
    hold her where they showed her lying (her legs lie under it)."""
    c = Canvas(W, H)
    p = Pose(head=(19, 13), neck=(20, 21), hip=(23, 33),
             arms=[[(24, 22), (26, 28), (21, 25)], [(16, 22), (13, 28), (14, 33)]],
             legs=[[(23, 33), (30, 37), (36, 41)], [(22, 34), (29, 39), (35, 43)]],
             view="front", face="wide", feet="up", hair=0.8)
    draw_girl(c, p, "pj")
    return finish(c)


def _in_bed(face, sit) -> Canvas:
    c = Canvas(W, H)
    if sit:
        p = Pose(head=(17, 18), neck=(19, 26), hip=(24, 36),
                 arms=[[(23, 27), (25, 31), (27, 34)], [(15, 27), (15, 32), (18, 36)]],
                 legs=[[(24, 36), (30, 39), (36, 42)], [(23, 37), (29, 41), (35, 44)]],
                 view="front", face=face, feet="up", hair=0.8)
    else:
        p = Pose(head=(13, 22), neck=(18, 27), hip=(28, 33),
                 arms=[[(20, 26), (24, 29), (27, 31)], [(16, 29), (20, 32), (24, 33)]],
                 legs=[[(28, 33), (34, 37), (40, 40)], [(27, 35), (33, 39), (39, 42)]],
                 view="front", face=face, feet="up", lying=True)
    # She sleeps in her pyjamas, whichever clothes the day brings.
    draw_girl(c, p, "pj")
    return finish(c)
