"""The furniture and props, each drawn from its box in world coordinates.

Every function takes a Sheet and the bounds (x0, x1, y0, y1, z0, z1) of the
object's box, and draws the thing standing on that box. Details are placed in
world units, so they keep their place on the faces whatever the box."""
import random

from . import palette as C
from .paint import LEFT, RIGHT, TOP, mix, shade

E = C.EDGE
ES = C.EDGE_SOFT


def _rng(name):
    return random.Random(name)


# ---------------------------------------------------------------- day room
def cardboard_boxes(s, b, torn=False):
    x0, x1, y0, y1, z0, z1 = b
    if not torn and y1 - y0 >= 24:
        _box_stack(s, b)
        return
    mid = y0 + (y1 - y0) * 10 // 16
    s.block(x0, x1, y0, mid, z0, z1, C.CARDBOARD, E)
    # tape along the top and down the front faces
    cx = (x0 + x1) / 2
    s.poly([(cx - 1, mid, z0), (cx + 1, mid, z0), (cx + 1, mid, z1), (cx - 1, mid, z1)],
           C.rgba(shade(C.TAPE, TOP)))
    s.right(z0, cx - 1, cx + 1, mid - 4, mid, C.rgba(shade(C.TAPE, RIGHT)))
    # a smaller box on top, turned the other way
    ux0, ux1, uz0, uz1 = x0 + 3, x1 - 5, z0 + 2, z1 - 3
    s.block(ux0, ux1, mid, y1, uz0, uz1, mix(C.CARDBOARD, C.WOOD_PALE, 0.3), E)
    cz = (uz0 + uz1) / 2
    s.poly([(ux0, y1, cz - 1), (ux1, y1, cz - 1), (ux1, y1, cz + 1), (ux0, y1, cz + 1)],
           C.rgba(shade(C.TAPE, TOP)))
    s.left(ux0, cz - 1, cz + 1, y1 - 3, y1, C.rgba(shade(C.TAPE, LEFT)))
    # marker scribble on the lower box
    s.line((x0, mid - 3, z0 + 4), (x0, mid - 3, z0 + 9), C.rgba(shade(C.BLACK, 1.4)))
    s.line((x0 + 5, mid - 6, z0), (x0 + 12, mid - 6, z0), C.rgba(shade(C.BLACK, 1.6)))
    if torn:
        # flaps ripped open, a dark hole in the side
        s.right(z0, x0 + 6, x0 + 14, y0 + 2, mid - 2, C.rgba(C.BLACK))
        s.line((x0 + 6, mid - 2, z0), (x0 + 9, y0 + 1, z0), E)
        s.poly([(ux0, y1, uz1), (ux0 - 4, y1 + 5, uz1), (ux1 - 4, y1 + 6, uz1), (ux1, y1, uz1)],
               C.rgba(shade(C.CARDBOARD, 0.8)), E)
        s.line((ux0 + 2, y1, uz0), (ux1 - 3, y1, uz1), C.rgba(C.BLACK))


def _box_stack(s, b):
    """Moving boxes stacked up to her shoulders: two along the floor, one on
    top, each taped and a little askew."""
    x0, x1, y0, y1, z0, z1 = b
    h1 = y0 + (y1 - y0) * 11 // 26
    h2 = y0 + (y1 - y0) * 20 // 26
    zm = (z0 + z1) / 2
    light = mix(C.CARDBOARD, C.WOOD_PALE, 0.3)

    def taped(bx0, bx1, by0, by1, bz0, bz1, colour):
        s.block(bx0, bx1, by0, by1, bz0, bz1, colour, E)
        cz = (bz0 + bz1) / 2
        s.poly([(bx0, by1, cz - 1), (bx1, by1, cz - 1), (bx1, by1, cz + 1), (bx0, by1, cz + 1)],
               C.rgba(shade(C.TAPE, TOP)))
        s.left(bx0, cz - 1, cz + 1, by1 - 3, by1, C.rgba(shade(C.TAPE, LEFT)))

    taped(x0, x1, y0, h1, zm, z1, C.CARDBOARD)
    taped(x0, x1 - 1, y0, h1, z0, zm - 0.5, light)
    taped(x0 + 1, x1, h1, h2, z0 + 3, z1 - 2, C.CARDBOARD)
    taped(x0 + 2, x1 - 2, h2, y1, z0 + 6, z1 - 5, light)
    # marker writing on the sides
    s.line((x0, h1 - 4, z1 - 9), (x0, h1 - 4, z1 - 3), C.rgba(shade(C.BLACK, 1.5)))
    s.line((x0 + 1, h2 - 3, z0 + 6), (x0 + 1, h2 - 3, z0 + 12), C.rgba(shade(C.BLACK, 1.5)))
    s.line((x0 + 2, y0 + 4, z0), (x1 - 3, y0 + 4, z0), C.rgba(shade(C.BLACK, 1.6)))


def door(s, b, broken=False):
    x0, x1, y0, y1, z0, z1 = b
    # frame (trim) around the opening, the leaf set back a little
    trim = shade(C.WOOD_DARK, 1.0)
    s.right(z0, x0, x1, y0, y1, C.rgba(shade(trim, RIGHT)))
    s.left(x0, z0, z1, y0, y1, C.rgba(shade(trim, LEFT)))
    s.top(x0, x1, z0, z1, y1, C.rgba(shade(trim, TOP)))
    leaf = C.WOOD if not broken else mix(C.WOOD, C.GREY_DARK, 0.35)
    s.right(z0, x0 + 2, x1 - 2, y0, y1 - 2, C.rgba(shade(leaf, RIGHT)), E)
    # two sunk panels
    s.right(z0, x0 + 5, x1 - 5, y0 + 27, y1 - 7, C.rgba(shade(leaf, RIGHT * 0.86)))
    s.right(z0, x0 + 5, x1 - 5, y0 + 5, y0 + 23, C.rgba(shade(leaf, RIGHT * 0.86)))
    # handle
    s.right(z0, x1 - 6, x1 - 3, y0 + 23, y0 + 25, C.rgba((176, 164, 120)))
    if broken:
        rng = _rng("door-2")
        # splintered hole and claw marks
        s.poly([(x0 + 8, y0 + 30, z0), (x0 + 12, y0 + 38, z0), (x0 + 17, y0 + 33, z0),
                (x0 + 15, y0 + 26, z0), (x0 + 10, y0 + 25, z0)], C.rgba(C.BLACK), E)
        for i in range(4):
            ox = x0 + 4 + i * 2 + rng.randint(0, 1)
            s.line((ox, y0 + 20, z0), (ox + 5, y0 + 8, z0), C.rgba(shade(leaf, 0.45)))
        s.line((x0 + 3, y1 - 4, z0), (x1 - 4, y0 + 44, z0), C.rgba(shade(leaf, 0.5)))


def desk(s, b, wrecked=False):
    x0, x1, y0, y1, z0, z1 = b
    top_t = 2
    body = C.WOOD_PALE if not wrecked else mix(C.WOOD_PALE, C.GREY_DARK, 0.3)
    drawer_x = x1 - 11
    # back panel, left leg panel, drawer column
    s.right(z1 - 1, x0, x1, y0, y1 - top_t, C.rgba(shade(body, RIGHT * 0.6)))
    s.block(x0, x0 + 2, y0, y1 - top_t, z0 + 1, z1, body, ES)
    s.block(drawer_x, x1, y0, y1 - top_t, z0 + 1, z1, body, ES)
    for i in range(3):
        dy0 = y0 + 1 + i * 6
        s.right(z0 + 1, drawer_x + 1, x1 - 1, dy0, dy0 + 5, C.rgba(shade(body, RIGHT * 1.05)), ES)
        s.right(z0 + 1, drawer_x + 4, drawer_x + 7, dy0 + 3, dy0 + 4, C.rgba(C.GREY_DARK))
    # the top slab
    if wrecked:
        s.block(x0 - 1, x1, y1 - top_t, y1, z0, z1, body, E)
        s.poly([(x0 + 6, y1, z0), (x0 + 12, y1, z0), (x0 + 9, y1, z0 + 8)], C.rgba(C.BLACK))
        s.line((x0 + 3, y1 - 8, z0 + 1), (x0 + 2, y0 + 2, z0 + 1), C.rgba(C.BLACK))
        s.right(z0 + 1, drawer_x + 1, x1 - 1, y0 + 13, y0 + 18, C.rgba(C.BLACK))
        s.block(drawer_x - 4, drawer_x + 6, y0, y0 + 4, z0 - 7, z0 - 1, body, E)
        s.top(x0 + 3, x0 + 9, z1 - 8, z1 - 2, y1, C.rgba((170, 166, 158)))
    else:
        s.block(x0 - 1, x1, y1 - top_t, y1, z0, z1, body, E)
        # a lamp at the back left and a few books standing at the back right
        s.block(x0 + 3, x0 + 7, y1, y1 + 1, z1 - 7, z1 - 3, C.GREY_DARK, None)
        s.line((x0 + 5, y1 + 1, z1 - 5), (x0 + 5, y1 + 10, z1 - 5), C.rgba(C.GREY_DARK))
        s.line((x0 + 5, y1 + 10, z1 - 5), (x0 + 9, y1 + 12, z1 - 5), C.rgba(C.GREY_DARK))
        s.block(x0 + 8, x0 + 12, y1 + 9, y1 + 12, z1 - 7, z1 - 3, (160, 150, 110), ES)
        rng = _rng("desk-books")
        bx = x1 - 16
        for i in range(5):
            col = C.BOOKS[rng.randrange(len(C.BOOKS))]
            h = rng.randint(6, 9)
            s.block(bx, bx + 1, y1, y1 + h, z1 - 8, z1 - 2, col, None)
            bx += 2
        # a notebook lying open
        s.top(x0 + 9, x0 + 17, z0 + 2, z0 + 8, y1, C.rgba((184, 180, 168)))
        s.line((x0 + 13, y1, z0 + 2), (x0 + 13, y1, z0 + 8), C.rgba((120, 116, 110)))


def bookshelf(s, b, wrecked=False):
    """Stands against the right-hand wall, its open front toward -x."""
    x0, x1, y0, y1, z0, z1 = b
    body = C.WOOD_DARK
    s.block(x0, x1, y0, y1, z0, z1, body, E)
    rng = _rng("bookshelf" + ("-w" if wrecked else ""))
    shelves = [y0 + 2, y0 + 14, y0 + 26, y0 + 38]
    for i, sy in enumerate(shelves):
        top_y = (shelves[i + 1] if i + 1 < len(shelves) else y1 - 2) - 1
        # the dark inside of the compartment
        s.left(x0, z0 + 1, z1 - 1, sy, top_y, C.rgba(shade(body, 0.32)))
        z = z0 + 2
        while z < z1 - 2:
            w = rng.choice((1, 1, 2))
            h = rng.randint(7, 10)
            col = C.BOOKS[rng.randrange(len(C.BOOKS))]
            if wrecked and rng.random() < 0.45:
                z += w + 1
                continue
            hh = min(h, top_y - sy)
            s.left(x0 + 1, z, min(z + w, z1 - 2), sy, sy + hh, C.rgba(shade(col, LEFT * 1.2)))
            z += w + (1 if rng.random() < 0.2 else 0)
        s.left(x0, z0, z1, top_y, top_y + 1, C.rgba(shade(body, LEFT * 1.1)))
    if wrecked:
        # books pulled out onto the floor in front
        for i in range(7):
            bz = rng.randint(z0, z1 - 4)
            bx = x0 - rng.randint(3, 10)
            col = C.BOOKS[rng.randrange(len(C.BOOKS))]
            s.block(bx, bx + 4, y0, y0 + 1, bz, bz + 3, col, ES)
        s.line((x0, y1 - 6, z0 + 6), (x0, y0 + 20, z0 + 14), C.rgba(C.BLACK))


def chest_of_drawers(s, b, wrecked=False):
    """Against the right-hand wall, drawers facing -x."""
    x0, x1, y0, y1, z0, z1 = b
    body = mix(C.CREAM, C.WOOD_PALE, 0.45)
    s.block(x0, x1, y0, y1, z0, z1, body, E)
    rows = 4
    h = (y1 - y0 - 3) / rows
    rng = _rng("chest")
    for i in range(rows):
        dy0 = y0 + 1 + i * h
        out = 0
        if wrecked and i in (1, 3):
            out = 5 if i == 1 else 3
        if out:
            # drawer pulled out: its box stands in front of the face
            s.left(x0, z0 + 2, z1 - 2, dy0, dy0 + h - 1, C.rgba(C.BLACK))
            s.block(x0 - out, x0, dy0, dy0 + h - 1, z0 + 2, z1 - 2, body, ES, top=False)
            s.top(x0 - out, x0, z0 + 2, z1 - 2, dy0 + h - 1, C.rgba(shade(C.BLACK, 2.0)))
            for k in range(3):
                cz = rng.randint(z0 + 3, z1 - 6)
                s.top(x0 - out + 1, x0 - 1, cz, cz + 3, dy0 + h - 1,
                      C.rgba(C.BOOKS[rng.randrange(len(C.BOOKS))]))
        else:
            s.left(x0, z0 + 2, z1 - 2, dy0, dy0 + h - 1, C.rgba(shade(body, LEFT * 1.08)), ES)
        for hz in ((z0 + z1) / 2 - 6, (z0 + z1) / 2 + 5):
            s.left(x0 - out, hz, hz + 2, dy0 + h / 2 - 1, dy0 + h / 2,
                   C.rgba((170, 156, 110)))
    if not wrecked:
        # a small mirror and a jewellery box on top
        s.block(x1 - 3, x1, y1, y1 + 12, z1 - 12, z1 - 4, C.WOOD_DARK, ES)
        s.left(x1 - 3, z1 - 11, z1 - 5, y1 + 2, y1 + 11, C.rgba(C.BLUE_PALE))
        s.block(x0 + 3, x0 + 8, y1, y1 + 3, z1 - 22, z1 - 16, C.RED_DARK, ES)


def doll(s, b, part="whole"):
    """Her old doll, drawn pixel by pixel: a big pale face with black hair and
    two dark eyes, a wine dress with a white collar, legs stuck out in front.
    `part` "body" is the headless body, "head" the head alone on the floor."""
    x0, x1, y0, y1, z0, z1 = b
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    u, v = s.p(cx, y0, cz)
    u, v = int(u), int(v)          # the pixel under the middle of its seat
    img = s.image

    def px(dx, dy, colour):
        x, y = u + dx, v + dy
        if 0 <= x < img.width and 0 <= y < img.height:
            img.putpixel((x, y), colour + (255,) if len(colour) == 3 else colour)

    def rect(dx0, dy0, dx1, dy1, colour):
        for y in range(dy0, dy1 + 1):
            for x in range(dx0, dx1 + 1):
                px(x, y, colour)

    ink = (28, 20, 26)
    skin, skin_s = (238, 220, 206), (204, 176, 168)
    hair, hair_l = (34, 26, 34), (80, 64, 84)
    dress, dress_s = (132, 44, 62), (92, 28, 46)
    white = (230, 226, 220)
    blood = (150, 18, 30)

    def body(top):
        # legs toward the viewer's left, little black shoes
        rect(-5, -1, -2, 0, skin)
        px(-5, -1, ink)
        px(-5, 0, ink)
        rect(-4, 1, -1, 1, skin_s)
        # the dress: wider at the hem, shaded on the right
        rect(-2, -6 - top, 2, -1, dress)
        rect(-3, -3, 3, -1, dress)
        rect(2, -6 - top, 3, -1, dress_s)
        # collar and arms
        rect(-1, -6 - top, 1, -6 - top, white)
        px(-3, -4, skin)
        px(3, -4, skin_s)
        for x in range(-3, 4):
            px(x, 0, ink)

    def head(hy):
        # hair behind, then the face, bangs and two eyes
        rect(-3, hy - 6, 3, hy, hair)
        rect(-4, hy - 5, 4, hy - 1, hair)
        rect(-2, hy - 4, 2, hy - 1, skin)
        px(2, hy - 2, skin_s)
        px(2, hy - 1, skin_s)
        rect(-2, hy - 5, 2, hy - 5, hair_l)
        px(-1, hy - 3, ink)
        px(1, hy - 3, ink)
        px(0, hy - 1, (180, 90, 96))
        px(3, hy - 6, (170, 40, 56))
        px(4, hy - 6, (170, 40, 56))

    if part == "whole":
        body(0)
        head(-7)
    elif part == "body":
        body(0)
        rect(-1, -7, 1, -7, blood)
        px(-4, 1, blood)
        px(-5, 1, blood)
    else:
        head(0)
        rect(-3, 1, 2, 1, blood)
        px(3, 0, blood)


def low_table(s, b, wrecked=False):
    x0, x1, y0, y1, z0, z1 = b
    wood = C.WOOD if not wrecked else mix(C.WOOD, C.GREY_DARK, 0.3)
    legs = [(x0 + 1, z0 + 1), (x1 - 3, z0 + 1), (x0 + 1, z1 - 3), (x1 - 3, z1 - 3)]
    for i, (lx, lz) in enumerate(legs):
        if wrecked and i == 1:
            continue
        s.block(lx, lx + 2, y0, y1 - 2, lz, lz + 2, wood, ES)
    if wrecked:
        # one leg broken: the top sags toward the front right corner
        s.poly([(x0, y1, z0), (x1, y1 - 5, z0), (x1, y1 - 4, z1), (x0, y1, z1)],
               C.rgba(shade(wood, TOP)), E)
        s.poly([(x0, y1 - 2, z0), (x1, y1 - 7, z0), (x1, y1 - 5, z0), (x0, y1, z0)],
               C.rgba(shade(wood, RIGHT)), E)
        s.left(x0, z0, z1, y1 - 2, y1, C.rgba(shade(wood, LEFT)), E)
        s.block(x1 - 6, x1 - 4, y0, y0 + 1, z0 - 5, z0 - 1, wood, ES)
        s.line((x0 + 8, y1, z0 + 4), (x0 + 14, y1, z1 - 6), C.rgba(C.BLACK))
    else:
        s.block(x0, x1, y1 - 2, y1, z0, z1, wood, E)
        # a runner cloth across the middle
        s.top(x0 + 1, x1 - 1, (z0 + z1) / 2 - 4, (z0 + z1) / 2 + 4, y1,
              C.rgba(shade(mix(C.CREAM, C.PINK, 0.3), TOP * 0.9)))


def cushion(s, b, torn=False):
    """Drawn lying on the floor: its box sits just under the floor so that she
    can stand and sit on it."""
    x0, x1, _, _, z0, z1 = b
    col = (112, 92, 120) if not torn else (92, 80, 96)
    s.block(x0, x1, 0, 2, z0, z1, col, ES)
    s.top(x0 + 2, x1 - 2, z0 + 2, z1 - 2, 2, C.rgba(shade(col, 1.1)))
    if torn:
        s.top(x0 + 4, x0 + 9, z0 + 3, z0 + 7, 2, C.rgba(C.CREAM))
        s.block(x1 + 2, x1 + 4, 0, 1, z0 + 2, z0 + 4, C.CREAM, None)


def closet(s, b, state="closed", wrecked=False, front="z", uniform=False):
    """A tall closet; `front` says which face holds its doors: "z" the face
    toward -z, "-x" the face toward -x (both seen by the viewer), "x" the face
    toward +x (hidden from the viewer). `uniform`: her school uniform hangs on
    a hanger hooked over the top of the doors."""
    x0, x1, y0, y1, z0, z1 = b
    body = mix(C.CREAM, C.WOOD_PALE, 0.25)
    if wrecked:
        body = mix(body, C.GREY_DARK, 0.35)
    s.block(x0, x1, y0, y1, z0, z1, body, E)
    # a cornice along the top
    s.right(z0, x0, x1, y1 - 3, y1, C.rgba(shade(body, RIGHT * 0.9)), ES)
    s.left(x0, z0, z1, y1 - 3, y1, C.rgba(shade(body, LEFT * 0.9)), ES)
    if front == "z":
        mid = (x0 + x1) / 2
        inner = C.rgba(C.BLACK)
        if state == "closed":
            s.right(z0, x0 + 2, mid - 0.5, y0 + 2, y1 - 4, C.rgba(shade(body, RIGHT * 1.06)), ES)
            s.right(z0, mid + 0.5, x1 - 2, y0 + 2, y1 - 4, C.rgba(shade(body, RIGHT * 1.06)), ES)
        elif state == "ajar":
            s.right(z0, x0 + 2, mid - 0.5, y0 + 2, y1 - 4, C.rgba(shade(body, RIGHT * 1.06)), ES)
            s.right(z0, mid + 0.5, mid + 3, y0 + 2, y1 - 4, inner)
            s.right(z0, mid + 3, x1 - 2, y0 + 2, y1 - 4, C.rgba(shade(body, RIGHT * 1.02)), ES)
        else:   # open: both doors swung toward the viewer, dark inside
            s.right(z0, x0 + 2, x1 - 2, y0 + 2, y1 - 4, inner)
            s.right(z0 + 1, x0 + 4, x1 - 4, y1 - 12, y1 - 11, C.rgba(C.GREY_DARK))
            s.poly([(x0 + 2, y0 + 2, z0), (x0 + 2, y0 + 2, z0 - 10), (x0 + 2, y1 - 4, z0 - 10),
                    (x0 + 2, y1 - 4, z0)], C.rgba(shade(body, LEFT * 1.1)), ES)
            s.poly([(x1 - 2, y0 + 2, z0), (x1 - 2, y0 + 2, z0 - 10), (x1 - 2, y1 - 4, z0 - 10),
                    (x1 - 2, y1 - 4, z0)], C.rgba(shade(body, LEFT * 0.9)), ES)
            # two points of light in the dark
            s.right(z0, mid - 4, mid - 3, y1 - 19, y1 - 18, C.rgba((190, 40, 40)))
            s.right(z0, mid + 2, mid + 3, y1 - 19, y1 - 18, C.rgba((190, 40, 40)))
        if state in ("closed", "ajar"):
            for hx in (mid - 3, mid + 1.5):
                s.right(z0, hx, hx + 1.5, y0 + 22, y0 + 28, C.rgba((172, 160, 124)))
        if wrecked and state == "closed":
            for i in range(3):
                ox = x0 + 8 + i * 3
                s.line((ox, y0 + 40, z0), (ox + 8, y0 + 18, z0), C.rgba(shade(body, 0.4)))
        if uniform and state == "closed":
            _uniform_on_hook(s, x0 + 9, y1 - 5, z0)
    elif front == "-x":
        # two doors on the face toward the room, a dark seam between them
        mid = (z0 + z1) / 2
        door_col = C.rgba(shade(body, LEFT * 1.08))
        s.left(x0, z0 + 2, mid - 0.5, y0 + 2, y1 - 4, door_col, ES)
        s.left(x0, mid + 0.5, z1 - 2, y0 + 2, y1 - 4, door_col, ES)
        s.left(x0, mid - 0.5, mid + 0.5, y0 + 2, y1 - 4, C.rgba(shade(body, 0.3)))
        for hz in (mid - 2.5, mid + 1):
            s.left(x0, hz, hz + 1.5, y0 + 22, y0 + 28, C.rgba((172, 160, 124)))
        # a narrow strip of the side toward the viewer's right
        s.right(z0, x0 + 1, x1 - 1, y0 + 2, y1 - 4, C.rgba(shade(body, RIGHT * 0.92)))
    else:
        # seen from behind: a plain back panel with a seam
        s.left(x0, (z0 + z1) / 2, (z0 + z1) / 2 + 0.5, y0, y1 - 3, C.rgba(shade(body, 0.4)))
        s.right(z0, x1 - 2, x1, y0 + 2, y1 - 4, C.rgba(shade(body, RIGHT * 0.8)))
        if wrecked:
            # the hole torn in its side
            s.poly([(x0, y0 + 16, z0 + 10), (x0, y0 + 30, z0 + 8), (x0, y0 + 34, z0 + 18),
                    (x0, y0 + 24, z0 + 23), (x0, y0 + 14, z0 + 19)], C.rgba(C.BLACK), E)
            for k in range(4):
                s.line((x0, y0 + 18 + k * 4, z0 + 7), (x0, y0 + 20 + k * 4, z0 + 4),
                       C.rgba(shade(body, 0.6)))


def front_wall(s, b):
    """One of the two front walls, cut off low like a model's: the plaster
    face toward the viewer, a pale cut along its top, a skirting board."""
    x0, x1, y0, y1, z0, z1 = b
    plaster = C.WALL_DAY
    cut = mix(plaster, (236, 230, 220), 0.35)
    if x1 - x0 < z1 - z0:
        # the left wall: its outer face looks toward -x
        s.left(x0, z0, z1, y0, y1, C.rgba(shade(plaster, LEFT * 0.8)))
        s.left(x0, z0, z1, y0, y0 + 2, C.rgba(shade(plaster, LEFT * 0.55)))
        s.top(x0, x1, z0, z1, y1, C.rgba(cut))
        s.line((x0, y1, z0), (x0, y1, z1), E)
        s.line((x1, y1, z0), (x1, y1, z1), C.rgba(shade(cut, 0.7)))
        s.right(z0, x0, x1, y0, y1, C.rgba(shade(plaster, RIGHT * 0.8)), E)
    else:
        # the front wall: its outer face looks toward -z
        s.right(z0, x0, x1, y0, y1, C.rgba(shade(plaster, RIGHT * 0.8)))
        s.right(z0, x0, x1, y0, y0 + 2, C.rgba(shade(plaster, RIGHT * 0.55)))
        s.top(x0, x1, z0, z1, y1, C.rgba(cut))
        s.line((x0, y1, z0), (x1, y1, z0), E)
        s.line((x0, y1, z1), (x1, y1, z1), C.rgba(shade(cut, 0.7)))
        s.left(x0, z0, z1, y0, y1, C.rgba(shade(plaster, LEFT * 0.8)), E)


def _uniform_on_hook(s, cx, top, z):
    """Her school uniform on a hanger, hooked on the side of the closet."""
    navy = (52, 58, 84)
    s.line((cx, top + 3, z - 0.5), (cx, top + 1, z - 0.5), C.rgba((170, 160, 120)))
    s.line((cx - 6, top - 1, z - 0.5), (cx, top + 1, z - 0.5), C.rgba((150, 120, 80)))
    s.line((cx, top + 1, z - 0.5), (cx + 6, top - 1, z - 0.5), C.rgba((150, 120, 80)))
    # jacket with its wide sailor collar, then the pleated skirt below it
    s.right(z - 0.5, cx - 6, cx + 6, top - 16, top - 1, C.rgba(shade(navy, RIGHT * 1.3)), ES)
    s.poly([(cx - 5, top - 1, z - 0.6), (cx + 5, top - 1, z - 0.6), (cx, top - 7, z - 0.6)],
           C.rgba((190, 190, 196)))
    s.poly([(cx - 2, top - 5, z - 0.7), (cx + 2, top - 5, z - 0.7), (cx, top - 9, z - 0.7)],
           C.rgba((150, 48, 52)))
    s.right(z - 0.5, cx - 7, cx + 7, top - 26, top - 16, C.rgba(shade(navy, RIGHT * 1.1)), ES)
    for k in range(-6, 7, 3):
        s.line((cx + k, top - 17, z - 0.6), (cx + k, top - 26, z - 0.6),
               C.rgba(shade(navy, 0.6)))


def tv_stand(s, b, wrecked=False):
    x0, x1, y0, y1, z0, z1 = b
    body = C.GREY_DARK if not wrecked else mix(C.GREY_DARK, C.BLACK, 0.3)
    s.block(x0, x1, y0, y1, z0, z1, body, E)
    # an open shelf with a console and a couple of game boxes
    s.right(z0, x0 + 2, x1 - 2, y0 + 2, y1 - 3, C.rgba(shade(body, 0.35)))
    if not wrecked:
        s.right(z0 + 1, x0 + 4, x0 + 12, y0 + 2, y0 + 5, C.rgba((150, 150, 156)))
        s.right(z0 + 1, x0 + 5, x0 + 6, y0 + 3, y0 + 4, C.rgba((90, 160, 110)))
        for i, col in enumerate(((120, 60, 56), (70, 84, 110), (96, 112, 80))):
            s.right(z0 + 1, x1 - 8 + i * 2, x1 - 7 + i * 2, y0 + 2, y0 + 9, C.rgba(col))
    else:
        s.line((x0 + 3, y1, z0), (x0 + 9, y0 + 3, z0), C.rgba(C.BLACK))
        s.block(x0 + 2, x0 + 9, y0, y0 + 2, z0 - 6, z0 - 2, (150, 150, 156), ES)


def television(s, b, screen="off", wrecked=False):
    x0, x1, y0, y1, z0, z1 = b
    body = C.BLACK
    # foot, then the thin panel standing at the back of the box
    cx = (x0 + x1) / 2
    s.block(cx - 3, cx + 3, y0, y0 + 1, z0 + 1, z1 - 1, body, None)
    s.block(cx - 1, cx + 1, y0 + 1, y0 + 3, z0 + 2, z0 + 4, body, None)
    py0 = y0 + 3
    s.block(x0, x1, py0, y1, z0 + 2, z0 + 4, body, E)
    if screen == "off":
        s.right(z0 + 2, x0 + 1, x1 - 1, py0 + 1, y1 - 1, C.rgba(C.SCREEN))
        s.line((x0 + 2, y1 - 2, z0 + 2), (x0 + 6, y1 - 6, z0 + 2), C.rgba((64, 72, 90)))
    elif screen == "ad":
        # the lit screen throws its light on the wall round the set, so that
        # it reads as on even when someone stands before it
        for grow, alpha in ((6, 18), (4, 26), (2, 36)):
            s.right(z1, x0 - grow, x1 + grow, py0 - grow / 2, y1 + grow, C.rgba(C.SCREEN_LIT, alpha))
        s.right(z0 + 2, x0 + 1, x1 - 1, py0 + 1, y1 - 1, C.rgba(C.SCREEN_LIT))
        # an aroma pot with a curl of scent and a line of text
        s.right(z0 + 2, x0 + 4, x0 + 8, py0 + 2, py0 + 6, C.rgba((214, 206, 190)))
        s.right(z0 + 2, x0 + 5, x0 + 7, py0 + 6, py0 + 7, C.rgba((230, 200, 140)))
        s.line((x0 + 6, py0 + 8, z0 + 2), (x0 + 8, py0 + 11, z0 + 2), C.rgba((210, 226, 220)))
        s.line((x0 + 8, py0 + 11, z0 + 2), (x0 + 6, py0 + 12, z0 + 2), C.rgba((210, 226, 220)))
        s.right(z0 + 2, x0 + 11, x1 - 2, py0 + 8, py0 + 9, C.rgba((226, 232, 224)))
        s.right(z0 + 2, x0 + 11, x1 - 4, py0 + 5, py0 + 6, C.rgba((200, 214, 206)))
    if wrecked:
        s.right(z0 + 2, x0 + 1, x1 - 1, py0 + 1, y1 - 1, C.rgba((30, 34, 44)))
        cx, cy = x0 + 7, py0 + 7
        for dx, dy in ((-5, 5), (6, 4), (-3, -6), (7, -5), (1, 7)):
            s.line((cx, cy, z0 + 2), (cx + dx, cy + dy, z0 + 2), C.rgba((120, 130, 140)))


def waste_bin(s, b, knocked=False):
    x0, x1, y0, y1, z0, z1 = b
    col = (96, 112, 104)
    if knocked:
        # lying on its side, rubbish spilt toward the viewer
        s.block(x0, x1, y0, y0 + 6, z0 + 1, z1 - 1, col, E)
        s.left(x0, z0 + 2, z1 - 2, y0 + 1, y0 + 5, C.rgba(C.BLACK))
        for dx, dz in ((-3, 0), (-5, 3), (-2, -3), (-6, -1)):
            s.block(x0 + dx, x0 + dx + 2, y0, y0 + 2, (z0 + z1) / 2 + dz, (z0 + z1) / 2 + dz + 2,
                    C.CREAM, None)
        return
    s.block(x0 + 1, x1 - 1, y0, y1, z0 + 1, z1 - 1, col, E)
    s.top(x0 + 2, x1 - 2, z0 + 2, z1 - 2, y1, C.rgba(shade(col, 0.4)))
    s.block(x0 + 3, x0 + 6, y1 - 1, y1 + 1, z0 + 3, z0 + 6, C.CREAM, None)
    s.block(x0 + 4, x0 + 6, y1 - 1, y1 + 2, z1 - 5, z1 - 3, (190, 186, 176), None)


def laptop_closed(s, b):
    x0, x1, y0, y1, z0, z1 = b
    s.block(x0, x1, y0, y1, z0, z1, (84, 86, 96), E)
    s.top(x0 + 2, x1 - 2, z0 + 2, z1 - 2, y1, C.rgba((100, 102, 112)))
    s.dot(((x0 + x1) / 2, y1, (z0 + z1) / 2), C.rgba((140, 150, 170)))


def laptop_open(s, b):
    x0, x1, y0, y1, z0, z1 = b
    body = (84, 86, 96)
    # keyboard half on the table, the lid standing up at the back edge
    s.block(x0, x1, y0 - 2, y0 - 1, z0, z1, body, E)
    s.top(x0 + 1, x1 - 1, z0 + 4, z1 - 1, y0 - 1, C.rgba((58, 60, 68)))
    s.block(x0, x1, y0 - 1, y0 + 13, z1 - 1, z1, body, E)
    s.right(z1 - 1, x0 + 1, x1 - 1, y0, y0 + 12, C.rgba((120, 170, 190)))
    s.right(z1 - 1, x0 + 2, x1 - 4, y0 + 9, y0 + 10, C.rgba((200, 224, 230)))
    s.right(z1 - 1, x0 + 2, x1 - 2, y0 + 6, y0 + 7, C.rgba((170, 200, 210)))
    s.right(z1 - 1, x0 + 2, x0 + 6, y0 + 2, y0 + 5, C.rgba((150, 120, 160)))


def wall_clock(s, b):
    """A round wall clock on the back wall, drawn pixel by pixel so it reads at
    a glance: a dark wooden rim, a pale face with four hour marks and two black
    hands standing at a quarter past twelve, the hour the room stands still at."""
    x0, x1, y0, y1, z0, z1 = b
    u, v = s.p((x0 + x1) / 2, (y0 + y1) / 2, z0)
    u, v = int(u), int(v)
    rim, rim_light = (70, 44, 32, 255), (122, 84, 58, 255)
    face, face_shade = (226, 218, 198, 255), (190, 180, 160, 255)
    ink = (30, 24, 28, 255)
    r = 6
    for dy in range(-r, r + 1):
        for dx in range(-r, r + 1):
            d2 = dx * dx + dy * dy
            if d2 > r * r + 2:
                continue
            if d2 > (r - 1) * (r - 1) + 1:
                col = rim
            elif d2 > (r - 2) * (r - 2) + 1:
                col = rim_light if dx + dy < 0 else rim
            else:
                col = face_shade if dx + dy >= 4 else face
            s.image.putpixel((u + dx, v + dy), col)
    for dx, dy in ((0, -3), (3, 0), (0, 3), (-3, 0)):
        s.image.putpixel((u + dx, v + dy), rim)
    for k in range(0, 3):
        s.image.putpixel((u, v - k), ink)
    for k in range(0, 4):
        s.image.putpixel((u + k, v), ink)


def light_switch(s, b):
    """A cream switch plate by the door with a wide rocker, drawn pixel by
    pixel and outlined so it stands out from the wallpaper."""
    x0, x1, y0, y1, z0, z1 = b
    u, v = s.p((x0 + x1) / 2, (y0 + y1) / 2, z0)
    u, v = int(u), int(v)
    plate, shadow, rocker = (232, 226, 210, 255), (150, 142, 128, 255), (176, 168, 150, 255)
    edge = (60, 50, 46, 255)
    for dy in range(-4, 4):
        for dx in range(-2, 3):
            border = dx in (-2, 2) or dy in (-4, 3)
            s.image.putpixel((u + dx, v + dy), edge if border else plate)
    for dy in range(-2, 2):
        s.image.putpixel((u, v + dy), rocker)
    s.image.putpixel((u, v - 2), shadow)
    s.image.putpixel((u + 1, v + 1), shadow)


def satchel(s, b):
    """A stiff school satchel standing on the floor, flap toward -z."""
    x0, x1, y0, y1, z0, z1 = b
    col = (120, 56, 50)
    s.block(x0, x1, y0, y1, z0, z1, col, E)
    s.right(z0, x0, x1, y1 - 6, y1, C.rgba(shade(col, RIGHT * 1.15)), ES)
    s.top(x0, x1, z0, z1, y1, C.rgba(shade(col, TOP * 1.05)))
    s.right(z0, (x0 + x1) / 2 - 1, (x0 + x1) / 2 + 1, y1 - 7, y1 - 5, C.rgba((180, 170, 120)))
    s.line((x1, y1 - 1, z0 + 1), (x1 + 1, y0 + 2, z0 + 2), C.rgba(shade(col, 0.6)))


def _loft_frame(s, x0, x1, z0, z1, deck, frame, broken=False):
    """Four posts and the deck of a raised bed, with room to crawl under it."""
    s.poly([(x0, 0, z0), (x1, 0, z0), (x1, 0, z1), (x0, 0, z1)], C.rgba(C.BLACK, 90))
    # the far posts first, then the storage box underneath, then the near posts
    for px, pz in ((x1 - 2, z1 - 2), (x0, z1 - 2), (x1 - 2, z0)):
        s.block(px, px + 2, 0, deck, pz, pz + 2, frame, ES)
    s.block(x0 + 8, x0 + 22, 0, 8, z1 - 20, z1 - 4, C.CARDBOARD, ES)
    near = deck if not broken else deck - 9
    s.block(x0, x0 + 2, 0, near, z0, z0 + 2, frame, ES)
    # a ladder up the foot end
    for k in range(4, deck, 6):
        s.block(x1 - 10, x1 - 3, k, k + 1, z0 - 1, z0, shade(frame, 1.1), None)
    s.block(x1 - 11, x1 - 10, 0, deck + 4, z0 - 1, z0, frame, None)
    s.block(x1 - 3, x1 - 2, 0, deck + 4, z0 - 1, z0, frame, None)


def bed(s, b):
    """The raised bed: mattress and pillow on a deck high enough to hide
    under. The blanket is a picture of its own drawn over it by the game; the
    pillow lies at the +z end."""
    x0, x1, y0, y1, z0, z1 = b
    frame = C.WOOD
    deck = y1 - 6
    _loft_frame(s, x0, x1, z0, z1, deck, frame)
    s.block(x0, x1, deck, deck + 2, z0, z1, frame, E)
    s.block(x0 + 1, x1 - 1, deck + 2, y1 - 2, z0 + 1, z1 - 3, C.LINEN, ES)
    # head posts higher, a low guard rail along the open side
    s.block(x0, x1, deck, y1 + 8, z1 - 2, z1, frame, E)
    s.right(z1 - 2, x0 + 3, x1 - 3, deck + 4, y1 + 5, C.rgba(shade(frame, RIGHT * 0.85)))
    s.block(x0, x0 + 1, deck + 2, y1 + 2, z0, z1 - 2, frame, ES)
    s.block(x0, x1, deck + 2, y1, z0, z0 + 1, frame, ES)
    # pillow
    s.block(x0 + 5, x1 - 5, y1 - 2, y1 + 1, z1 - 9, z1 - 3, C.CREAM, ES)
    s.top(x0 + 6, x1 - 6, z1 - 8, z1 - 4, y1 + 1, C.rgba(shade(C.CREAM, 1.08)))


def torn_bed(s, b, rng_name="bed-2"):
    """The raised bed after the night: one post snapped, the mattress slashed
    and bloodied, the pillow thrown down."""
    x0, x1, y0, y1, z0, z1 = b
    rng = _rng(rng_name)
    frame = mix(C.WOOD, C.GREY_DARK, 0.3)
    deck = y1 - 6
    _loft_frame(s, x0, x1, z0, z1, deck, frame, broken=True)
    # the deck sags toward the broken near post
    s.poly([(x0, deck - 8, z0), (x1, deck, z0), (x1, deck, z1), (x0, deck - 3, z1)],
           C.rgba(shade(frame, TOP)), E)
    linen = mix(C.LINEN, C.GREY_DARK, 0.2)
    s.poly([(x0 + 1, deck - 5, z0 + 1), (x1 - 1, deck + 3, z0 + 1), (x1 - 1, deck + 3, z1 - 1),
            (x0 + 1, deck, z1 - 1)], C.rgba(shade(linen, TOP)), ES)
    s.poly([(x0 + 1, deck - 8, z0 + 1), (x1 - 1, deck, z0 + 1), (x1 - 1, deck + 3, z0 + 1),
            (x0 + 1, deck - 5, z0 + 1)], C.rgba(shade(linen, RIGHT)), ES)
    s.left(x0 + 1, z0 + 1, z1 - 1, deck - 8, deck - 3, C.rgba(shade(linen, LEFT)))
    for i in range(5):
        sx = x0 + 5 + i * (x1 - x0 - 10) / 5 + rng.randint(-1, 1)
        sz = z0 + 3 + rng.randint(0, 3)
        ez = min(z1 - 2, sz + 12)
        lift = lambda x: deck - 5 + 8 * (x - x0) / (x1 - x0) + 0.2  # noqa: E731
        s.line((sx, lift(sx), sz), (sx + 4, lift(sx + 4), ez), C.rgba(C.BLACK))
        s.line((sx + 1, lift(sx + 1), sz), (sx + 5, lift(sx + 5), ez), C.rgba((196, 190, 178)))
    s.poly([(x0 + 10, deck - 2, z0 + 8), (x0 + 18, deck - 1, z0 + 6), (x0 + 20, deck, z0 + 13),
            (x0 + 12, deck - 1, z0 + 15)], C.rgba(C.BLOOD))
    s.block(x0, x1, deck, y1 + 8, z1 - 2, z1, frame, E)
    s.line((x0 + 6, y1 + 8, z1 - 2), (x0 + 10, deck + 2, z1 - 2), C.rgba(C.BLACK))
    s.block(x0 - 8, x0 - 1, 0, 2, z0 - 2, z0 + 5, C.CREAM, ES)
    s.block(x0 - 4, x0, 0, 1, z0 + 6, z0 + 14, shade(frame, 0.9), ES)


def phone(s, b):
    x0, x1, y0, y1, z0, z1 = b
    s.block(x0, x1, y0, y0 + 1, z0, z1, (40, 42, 52), E)
    s.top(x0 + 0.5, x1 - 0.5, z0 + 0.5, z1 - 0.5, y0 + 1, C.rgba((70, 80, 104)))


def aroma_pot(s, b, lit=False):
    x0, x1, y0, y1, z0, z1 = b
    body = (200, 192, 176)
    s.block(x0, x1, y0, y0 + 3, z0, z1, (110, 96, 84), ES)
    s.block(x0 + 0.5, x1 - 0.5, y0 + 3, y1 - 1, z0 + 0.5, z1 - 0.5,
            body if not lit else (236, 210, 160), ES)
    s.top(x0 + 1, x1 - 1, z0 + 1, z1 - 1, y1 - 1, C.rgba((150, 140, 126)))
    if lit:
        s.right(z0 + 0.5, x0 + 1.5, x1 - 1.5, y0 + 4, y0 + 5, C.rgba((250, 236, 190)))
        s.dot(((x0 + x1) / 2, y1, (z0 + z1) / 2), C.rgba((236, 236, 240), 180))
        s.dot(((x0 + x1) / 2 - 1, y1 + 0.5, (z0 + z1) / 2), C.rgba((236, 236, 240), 120))


def breakfast(s, b, stage=1):
    """A tray with rice, soup and fish; from stage 2 on the rice bowl is gone
    (she eats from it where she sits), 2 half eaten, 3 empty."""
    x0, x1, y0, y1, z0, z1 = b
    s.block(x0, x1, y0, y0 + 1, z0, z1, (120, 70, 48), ES)
    s.top(x0 + 0.5, x1 - 0.5, z0 + 0.5, z1 - 0.5, y0 + 1, C.rgba((140, 84, 58)))
    bowls = [((x0 + 2.5, z0 + 2.5), (236, 232, 220) if stage == 1 else (200, 196, 186)),
             ((x1 - 2.5, z0 + 2.5), (150, 104, 60) if stage == 1 else (120, 84, 56)),
             ((x0 + 2.5, z1 - 2.5), (210, 200, 180))]
    if stage > 1:
        bowls = bowls[1:]
    for (bx, bz), fill in bowls:
        s.block(bx - 1.5, bx + 1.5, y0 + 1, y0 + 3, bz - 1.5, bz + 1.5, (176, 164, 150), ES)
        if stage == 1 or (stage == 2 and bx < x1 - 3):
            s.top(bx - 1, bx + 1, bz - 1, bz + 1, y0 + 3, C.rgba(fill))
    if stage == 1:
        s.block(x1 - 4, x1 - 1, y0 + 1, y0 + 2, z1 - 4, z1 - 1, (170, 120, 90), None)
    s.line((x0 + 1, y0 + 1.5, z1 - 0.5), (x1 - 1, y0 + 1.5, z1 - 0.5), C.rgba((70, 50, 40)))


def night_tray(s, b):
    x0, x1, y0, y1, z0, z1 = b
    s.block(x0, x1, y0, y0 + 1, z0, z1, (90, 60, 46), ES)
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    s.block(cx - 3, cx + 3, y0 + 1, y0 + 3, cz - 3, cz + 3, (170, 160, 150), ES)
    s.top(cx - 2.5, cx + 2.5, cz - 2.5, cz + 2.5, y0 + 3, C.rgba((110, 16, 24)))
    s.top(cx - 1, cx + 1, cz - 2, cz, y0 + 3, C.rgba((150, 40, 48)))
    s.block(x1 - 2, x1 - 1, y0 + 1, y0 + 2, z0 + 1, z1 - 1, (190, 184, 170), None)


def alarm_clock(s, b, phase=0):
    """A twin-bell alarm clock, its face toward -x; phase > 0 shakes it and
    draws the ringing."""
    import math
    x0, x1, y0, y1, z0, z1 = b
    jig = (0, 0.6, 0, -0.6)[phase % 4]
    cz, cy = (z0 + z1) / 2 + jig, y0 + 4.2
    case = (150, 58, 56)
    r = 3.8

    def ring(radius, x):
        return [(x, cy + radius * math.sin(2 * math.pi * i / 20),
                 cz + radius * math.cos(2 * math.pi * i / 20)) for i in range(20)]
    # feet, the round case seen from its front, the glass and the hands
    s.block(x0 + 1, x1 - 1, y0, y0 + 1, cz - 3, cz - 2, C.GREY_DARK, None)
    s.block(x0 + 1, x1 - 1, y0, y0 + 1, cz + 2, cz + 3, C.GREY_DARK, None)
    s.poly(ring(r, x1 - 1), C.rgba(shade(case, 0.45)))
    for k in range(int(x1 - 1), int(x0), -1):
        s.poly(ring(r, k), C.rgba(shade(case, LEFT * 1.2)))
    s.poly(ring(r, x0), C.rgba(shade(case, LEFT * 1.4)), E)
    s.poly(ring(r - 1, x0 - 0.1), C.rgba((222, 216, 200)))
    for i in range(4):
        a = math.pi / 2 * i
        s.dot((x0 - 0.2, cy + 2.2 * math.sin(a), cz + 2.2 * math.cos(a)), C.rgba(C.GREY_DARK))
    s.line((x0 - 0.2, cy, cz), (x0 - 0.2, cy + 2, cz - 0.5), C.rgba(C.BLACK))
    s.line((x0 - 0.2, cy, cz), (x0 - 0.2, cy - 0.5, cz - 1.6), C.rgba(C.BLACK))
    # the two bells and the hammer between them
    bell = (190, 170, 110)
    for bz in (cz - 2.6, cz + 2.6):
        s.poly([(x0 + 1, cy + r + 0.2, bz - 1.6), (x0 + 1, cy + r + 2.2, bz - 1),
                (x0 + 1, cy + r + 2.6, bz), (x0 + 1, cy + r + 2.2, bz + 1),
                (x0 + 1, cy + r + 0.2, bz + 1.6)], C.rgba(shade(bell, LEFT * 1.5)), ES)
    s.line((x0 + 1, cy + r, cz), (x0 + 1, cy + r + 2, cz + (0.8 if phase % 2 else -0.8)),
           C.rgba(C.GREY_DARK))
    if phase:
        # short strokes flying off both bells
        glow = C.rgba((236, 226, 190), 230)
        for k in range(2):
            side = 1 if (phase + k) % 2 else -1
            for sgn in (side, -side):
                d = 4.6 + k * 1.4 + (0.6 if sgn == side else 0)
                y = cy + r + 1.5 + k * 1.5
                s.line((x0, y, cz + sgn * d), (x0, y + 1, cz + sgn * (d + 1)), glow)


def debris(s, b, kind=1):
    """What is left of a piece of furniture once the monster has been at it:
    splintered boards in a smear of blood, kept close to the position so the
    pile stays on the floor even where the thing stood against a wall."""
    x0, x1, y0, y1, z0, z1 = b
    rng = _rng(f"debris-{kind}")
    wood = mix(C.WOOD, C.GREY_DARK, 0.35) if kind == 1 else mix(C.CREAM, C.GREY_DARK, 0.45)
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    s.poly([(cx - 10, y0, cz - 3), (cx - 3, y0, cz - 10), (cx + 7, y0, cz - 5),
            (cx + 6, y0, cz + 7), (cx - 5, y0, cz + 7)], C.rgba(C.BLOOD, 200))
    for i in range(14):
        px = cx + rng.randint(-9, 5)
        pz = cz + rng.randint(-9, 5)
        length = rng.randint(3, 7)
        h = rng.randint(1, 3)
        if rng.random() < 0.5:
            s.block(px, px + length, y0, y0 + h, pz, pz + 2, wood, ES)
        else:
            s.block(px, px + 2, y0, y0 + h, pz, pz + length, wood, ES)
    for i in range(4):
        px = cx + rng.randint(-7, 4)
        pz = cz + rng.randint(-7, 4)
        s.block(px, px + 2, y0 + 2, y0 + 3 + rng.randint(0, 3), pz, pz + 1,
                shade(wood, 1.2), None)
    if kind == 2:
        # scraps of cloth and paper among the boards
        for i in range(4):
            px = cx + rng.randint(-8, 4)
            pz = cz + rng.randint(-8, 4)
            s.top(px, px + 3, pz, pz + 2, y0 + 1, C.rgba((176, 172, 160)))


def blanket(s, b, state="1"):
    """The blanket over the bed's mattress: "1" smooth and tucked in, "2"
    thrown back toward the foot, "2b" lifted as she sits up."""
    x0, x1, y0, y1, z0, z1 = b
    col = (92, 100, 132)
    stripe = (120, 126, 156)
    top = y1
    y1 = y1 - 1
    if state == "1":
        zt = z1 - 12
        s.block(x0 + 0.5, x1 - 0.5, y1 - 5, top, z0 + 0.5, zt, col, ES)
        s.top(x0 + 0.5, x1 - 0.5, zt - 4, zt, top, C.rgba(shade(C.CREAM, 0.95)))
        for k in range(2):
            zz = z0 + 8 + k * 12
            s.top(x0 + 0.5, x1 - 0.5, zz, zz + 2, top, C.rgba(shade(stripe, TOP)))
            s.left(x0 + 0.5, zz, zz + 2, y1 - 5, top, C.rgba(shade(stripe, LEFT)))
    elif state == "2":
        zt = z0 + 20
        s.block(x0 + 0.5, x1 - 0.5, y1 - 5, top + 1, z0 + 0.5, zt, col, ES)
        # the folded-back edge, a roll across the bed
        s.block(x0 + 1, x1 - 1, top, top + 3, zt - 5, zt, shade(col, 1.1), ES)
        s.top(x0 + 1, x1 - 1, zt - 5, zt - 3, top + 3, C.rgba(shade(C.CREAM, 0.9)))
        s.line((x0 + 8, top + 1, z0 + 4), (x0 + 20, top + 1, z0 + 10), C.rgba(shade(col, 0.7)))
    else:   # 2b: thrown off as she climbs out, bunched at the foot and hanging down the side
        zt = z0 + 18
        s.left(x0 - 0.5, z0 + 3, zt, y1 - 14, top, C.rgba(shade(col, LEFT)), ES)
        for k in range(int(z0) + 5, int(zt), 4):
            s.left(x0 - 0.6, k, k + 1, y1 - 13, top, C.rgba(shade(col, LEFT * 0.8)))
        s.block(x0 + 0.5, x1 - 8, top - 1, top + 3, z0 + 2, zt, col, ES)
        s.block(x0 + 3, x1 - 12, top + 3, top + 5, z0 + 5, zt - 4, shade(col, 1.08), ES)
        s.line((x0 + 4, top + 5, z0 + 8), (x1 - 14, top + 5, zt - 6), C.rgba(shade(col, 0.7)))
        s.top(x0 + 1, x1 - 9, zt - 3, zt, top + 3, C.rgba(shade(C.CREAM, 0.85)))
