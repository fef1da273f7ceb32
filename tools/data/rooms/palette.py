"""The rooms' one palette: dark, muted colours that hold up under the night
stages' blue and red tints."""

WOOD = (118, 86, 62)
WOOD_DARK = (84, 60, 46)
WOOD_PALE = (150, 122, 92)
CARDBOARD = (146, 116, 80)
TAPE = (168, 152, 120)
CREAM = (176, 168, 150)
GREY = (110, 110, 116)
GREY_DARK = (58, 58, 64)
BLACK = (26, 24, 30)
SCREEN = (34, 40, 52)
SCREEN_LIT = (96, 142, 132)
RED = (128, 52, 50)
RED_DARK = (84, 34, 36)
BLOOD = (96, 18, 22)
PINK = (168, 120, 124)
BLUE = (70, 84, 116)
BLUE_PALE = (120, 136, 160)
GREEN = (78, 100, 78)
MUSTARD = (150, 128, 70)
LINEN = (170, 168, 176)
LINEN_SHADE = (128, 128, 142)
SKIN = (196, 160, 140)
HAIR = (52, 40, 38)
EDGE = (30, 24, 24, 255)
EDGE_SOFT = (46, 38, 36, 255)
BOOKS = [(120, 60, 56), (70, 84, 110), (96, 112, 80), (150, 128, 70), (110, 90, 120),
         (160, 150, 130), (70, 70, 74), (130, 96, 70)]

# Room shell
FLOOR_DAY = (104, 80, 60)
FLOOR_NIGHT = (74, 64, 58)
WALL_DAY = (150, 140, 124)
WALL_NIGHT = (104, 100, 98)
SKIRTING = (92, 70, 54)
MOON = (176, 196, 226)
RUG = (112, 74, 74)


def rgba(colour, alpha=255):
    return tuple(colour[:3]) + (alpha,)
