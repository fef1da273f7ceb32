"""Drawing in the room's projection at 1x.

A picture is drawn in world coordinates: `Sheet` maps a world point to the
picture pixel where it shows, (x - z) pixels across and (x + z) / 2 + y pixels
up, with the owner's position on its anchor pixel. Because every piece of
furniture is drawn from its own box this way, the picture always stands on the
box the game uses for depth order and pointer tests.

Faces are lit from above and from the right-hand back wall: the top is the
brightest, the face toward -z (lower right) next, the face toward -x (lower
left) the darkest.
"""
from PIL import Image, ImageDraw

TOP, RIGHT, LEFT = 1.0, 0.74, 0.52


def shade(colour, factor):
    r, g, b = colour[:3]
    a = colour[3] if len(colour) > 3 else 255
    return (max(0, min(255, round(r * factor))), max(0, min(255, round(g * factor))),
            max(0, min(255, round(b * factor))), a)


def mix(c1, c2, t):
    return tuple(round(a + (b - a) * t) for a, b in zip(c1, c2))


class Sheet:
    """A picture being drawn; `anchor` is the pixel on which world point `origin` lies."""

    def __init__(self, width, height, origin, anchor):
        self.image = Image.new("RGBA", (width, height), (0, 0, 0, 0))
        self.draw = ImageDraw.Draw(self.image)
        self.origin = origin
        self.anchor = anchor

    def p(self, x, y, z):
        ox, oy, oz = self.origin
        u = self.anchor[0] + (x - z) - (ox - oz)
        v = self.anchor[1] - ((x + z) - (ox + oz)) / 2 - (y - oy)
        return (u, v)

    def poly(self, points, fill, outline=None):
        pts = [self.p(*q) for q in points]
        # Pixel centres: a polygon covering [u0, u1) x [v0, v1) in picture space.
        pts = [(u - 0.5, v - 0.5) for u, v in pts]
        if len(fill) > 3 and fill[3] < 255:
            # See-through paint (light, stains) is laid over what is there.
            layer = Image.new("RGBA", self.image.size, (0, 0, 0, 0))
            ImageDraw.Draw(layer).polygon(pts, fill=fill, outline=outline)
            self.image.alpha_composite(layer)
            return
        self.draw.polygon(pts, fill=fill, outline=outline)

    def line(self, a, b, fill, width=1):
        (u0, v0), (u1, v1) = self.p(*a), self.p(*b)
        pts = [(u0 - 0.5, v0 - 0.5), (u1 - 0.5, v1 - 0.5)]
        if len(fill) > 3 and fill[3] < 255:
            layer = Image.new("RGBA", self.image.size, (0, 0, 0, 0))
            ImageDraw.Draw(layer).line(pts, fill=fill, width=width)
            self.image.alpha_composite(layer)
            return
        self.draw.line(pts, fill=fill, width=width)

    def dot(self, point, fill):
        u, v = self.p(*point)
        u, v = int(u), int(v)
        if 0 <= u < self.image.width and 0 <= v < self.image.height:
            self.image.putpixel((u, v), fill)

    # ---- faces of an axis-aligned block (bounds are world coordinates)
    def top(self, x0, x1, z0, z1, y, fill, outline=None):
        self.poly([(x0, y, z0), (x1, y, z0), (x1, y, z1), (x0, y, z1)], fill, outline)

    def left(self, x, z0, z1, y0, y1, fill, outline=None):
        """The face at x looking toward -x (seen at the lower left)."""
        self.poly([(x, y0, z0), (x, y0, z1), (x, y1, z1), (x, y1, z0)], fill, outline)

    def right(self, z, x0, x1, y0, y1, fill, outline=None):
        """The face at z looking toward -z (seen at the lower right)."""
        self.poly([(x0, y0, z), (x1, y0, z), (x1, y1, z), (x0, y1, z)], fill, outline)

    def block(self, x0, x1, y0, y1, z0, z1, colour, edge=None, top=True):
        """A lit block: its two front faces and its top, with darker edges."""
        self.left(x0, z0, z1, y0, y1, shade(colour, LEFT))
        self.right(z0, x0, x1, y0, y1, shade(colour, RIGHT))
        if top:
            self.top(x0, x1, z0, z1, y1, shade(colour, TOP))
        if edge is not None:
            self.line((x0, y0, z0), (x0, y1, z0), edge)
            self.line((x0, y1, z0), (x1, y1, z0), edge)
            self.line((x0, y1, z0), (x0, y1, z1), edge)
            if top:
                self.line((x1, y1, z0), (x1, y1, z1), edge)
                self.line((x0, y1, z1), (x1, y1, z1), edge)
            self.line((x0, y0, z0), (x1, y0, z0), edge)
            self.line((x0, y0, z0), (x0, y0, z1), edge)
            self.line((x1, y0, z0), (x1, y1, z0), edge)
            self.line((x0, y0, z1), (x0, y1, z1), edge)


def extent(boxes, margin=2):
    """The picture rectangle (u0, v0, u1, v1) that holds these world blocks,
    in units relative to the projection of (0, 0, 0) at pixel (0, 0)."""
    us, vs = [], []
    for x0, x1, y0, y1, z0, z1 in boxes:
        for x in (x0, x1):
            for z in (z0, z1):
                for y in (y0, y1):
                    us.append(x - z)
                    vs.append(-(x + z) / 2 - y)
    return (int(min(us)) - margin, int(min(vs)) - margin, int(max(us)) + margin + 1,
            int(max(vs)) + margin + 1)
