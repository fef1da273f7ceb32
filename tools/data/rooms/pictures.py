"""Turns a drawing of a thing standing on its box into a picture and its anchor.

The drawing is made on a roomy sheet, then cut down to what was drawn. The
anchor is the pixel on which the box's position (the centre of its bottom)
lies; when the game's scripts fix the anchor, the sheet is cut around that
anchor instead."""
from dataclasses import dataclass
from typing import Callable, Optional

from PIL import Image

from .paint import Sheet
from .world import Box

WORK = 320   # the working sheet is 2 * WORK wide and high, anchor in the middle


@dataclass
class Drawing:
    box: Box
    paint: Callable          # paint(sheet, bounds)
    base: Optional[tuple] = None


def bounds(box: Box):
    return (box.x - box.sx, box.x + box.sx, box.y, box.y + box.sy, box.z - box.sz,
            box.z + box.sz)


def render_raw(drawing: Drawing) -> Image.Image:
    sheet = Sheet(2 * WORK, 2 * WORK, (drawing.box.x, drawing.box.y, drawing.box.z),
                  (WORK, WORK))
    drawing.paint(sheet, bounds(drawing.box))
    return sheet.image


def crop_group(images: list, base: Optional[tuple]):
    """Cuts several drawings of one thing (for example a door shut and open)
    to one common rectangle, so they share one anchor. Returns the pictures
    and the anchor."""
    boxes = [im.getbbox() for im in images if im.getbbox() is not None]
    if not boxes:
        return [Image.new("RGBA", (1, 1), (0, 0, 0, 0)) for _ in images], (0, 0)
    left = min(b[0] for b in boxes)
    top = min(b[1] for b in boxes)
    right = max(b[2] for b in boxes)
    bottom = max(b[3] for b in boxes)
    if base is not None:
        # The scripts give the anchor: the picture starts base pixels to the
        # left of and above the position; what lies beyond is cut off.
        left, top = WORK - base[0], WORK - base[1]
        right, bottom = max(right, left + 1), max(bottom, top + 1)
    anchor = (WORK - left, WORK - top)
    return [im.crop((left, top, right, bottom)) for im in images], anchor


def render_centred(drawing: Drawing, offset: tuple, under=None) -> Image.Image:
    """A picture the game draws centred on a point `offset` pixels from the
    owner's projected position (the bed's blankets). `under`, a picture and
    the offset of its centre, is drawn first, beneath the drawing."""
    im = render_raw(drawing)
    if under is not None:
        picture, (ux, uy) = under
        sheet = Image.new("RGBA", im.size, (0, 0, 0, 0))
        sheet.alpha_composite(picture, (WORK + ux - picture.width // 2,
                                        WORK + uy - picture.height // 2))
        sheet.alpha_composite(im)
        im = sheet
    bbox = im.getbbox()
    cx, cy = WORK + offset[0], WORK + offset[1]
    half_w = max(cx - bbox[0], bbox[2] - cx)
    half_h = max(cy - bbox[1], bbox[3] - cy)
    return im.crop((cx - half_w, cy - half_h, cx + half_w, cy + half_h))
