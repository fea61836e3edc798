#!/usr/bin/python3
"""Draws the pictures that the program carries in its resources.

Run from anywhere:  python3 ui/resources/draw_pictures.py
Needs Debian's python3-pil and fonts-dejavu-core. Writes into the folder of this script:

  dollar-tile.bmp       32 x 32, 16-colour palette: the order window's background tile
  card-marks.bmp        285 x 48, 256-colour palette: the accepted-cards strip
  palvarin-logo.png     211 x 90, 256-colour palette: the card-order service's logo
  zentrova-icon-N.png   N x N (N = 32, 48, 64, 128): the program's window icon

The order window reads its two pictures at start, as BMP: Qt reads BMP itself, where a PNG
would bring in libpng and zlib (some 150 KiB of the program's memory).

Every shape here is our own drawing; the card marks are stylised, not copies of real logos.
The larger pictures are drawn at four times their size and scaled down, then mapped onto a
small fixed palette without dithering so that the colours stay flat.
"""

import math
import os

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
FONT_DIR = "/usr/share/fonts/truetype/dejavu"
SANS_BOLD = os.path.join(FONT_DIR, "DejaVuSans-Bold.ttf")
SERIF_BOLD = os.path.join(FONT_DIR, "DejaVuSerif-Bold.ttf")

SCALE = 4  # supersampling factor for the drawings that are scaled down

# The classic 16-colour palette; entry 15 is bright white.
PALETTE_16 = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)


def font(path, size):
    return ImageFont.truetype(path, size)


def to_palette(rgb, colours, palette_size):
    """Maps an RGB picture onto the given colours (no dithering), padded to palette_size."""
    padded = list(colours) + [BLACK] * (palette_size - len(colours))
    flat = [channel for colour in padded for channel in colour]
    holder = Image.new("P", (1, 1))
    holder.putpalette(flat)
    return rgb.convert("RGB").quantize(palette=holder, dither=Image.Dither.NONE)


def save_palette_png(picture, name, bits):
    picture.save(os.path.join(HERE, name), optimize=False, bits=bits)


def save_palette_bmp(picture, name):
    picture.save(os.path.join(HERE, name), format="BMP")


def shrink(big):
    return big.resize((big.width // SCALE, big.height // SCALE), Image.Resampling.LANCZOS)


def centred_text(draw, box, text, fnt, fill, **kwargs):
    left, top, right, bottom = box
    x0, y0, x1, y1 = draw.textbbox((0, 0), text, font=fnt, **kwargs)
    x = left + (right - left - (x1 - x0)) / 2 - x0
    y = top + (bottom - top - (y1 - y0)) / 2 - y0
    draw.text((x, y), text, font=fnt, fill=fill, **kwargs)


def slanted(picture, slant):
    """Shears a picture to the right at the top, for italic-looking lettering."""
    return picture.transform(
        picture.size,
        Image.Transform.AFFINE,
        (1, slant, -slant * picture.height / 2, 0, 1, 0),
        resample=Image.Resampling.BICUBIC,
    )


# --- dollar-tile.bmp -------------------------------------------------------------------------


def draw_dollar_tile():
    # Drawn pixel for pixel: at 32 x 32 the edges and the shading must be crisp.
    tile = Image.new("RGB", (32, 32), WHITE)
    draw = ImageDraw.Draw(tile)
    draw.fontmode = "1"  # no antialiasing: only the palette's exact colours
    # Raised edge: dark grey along the top and left, black along the right and bottom.
    draw.line([(0, 0), (31, 0)], fill=(0x80, 0x80, 0x80))
    draw.line([(0, 0), (0, 31)], fill=(0x80, 0x80, 0x80))
    draw.line([(31, 0), (31, 31)], fill=BLACK)
    draw.line([(0, 31), (31, 31)], fill=BLACK)
    # A large dollar sign with its light-grey shading a step below and to the right.
    sign = font(SANS_BOLD, 30)
    x0, y0, x1, y1 = draw.textbbox((0, 0), "$", font=sign)
    x = (32 - (x1 - x0)) // 2 - x0 - 1
    y = (32 - (y1 - y0)) // 2 - y0 - 1
    draw.text((x + 2, y + 2), "$", font=sign, fill=(0xC0, 0xC0, 0xC0))
    draw.text((x, y), "$", font=sign, fill=BLACK)
    save_palette_bmp(to_palette(tile, PALETTE_16, 16), "dollar-tile.bmp")


# --- card-marks.bmp --------------------------------------------------------------------------

CARD_COLOURS = [
    WHITE, BLACK,
    (0x1A, 0x1F, 0x71), (0x24, 0x3C, 0xA8), (0x6F, 0x86, 0xD6), (0xC8, 0xD2, 0xF0),  # blues
    (0xF7, 0xB6, 0x00), (0xFB, 0xD8, 0x70),  # gold
    (0xEB, 0x00, 0x1B), (0xF5, 0x80, 0x8D),  # red
    (0xF7, 0x9E, 0x1B), (0xFF, 0x5F, 0x00), (0xFB, 0xC8, 0x8E),  # orange
    (0xFF, 0xD8, 0x00), (0xFF, 0xEC, 0x80),  # yellow
    (0x23, 0x23, 0x2A), (0x50, 0x50, 0x58), (0x90, 0x90, 0x98), (0xD0, 0xD0, 0xD4),  # greys
]


def card_outline(draw, box, fill, outline):
    draw.rounded_rectangle(box, radius=4 * SCALE, fill=fill, outline=outline, width=SCALE)


def draw_visa(canvas, left):
    # A white card between a blue band and a gold band, with the word in slanted blue capitals.
    w, h = 66 * SCALE, 40 * SCALE
    card = Image.new("RGB", (w, h), WHITE)
    draw = ImageDraw.Draw(card)
    card_outline(draw, (0, 0, w - 1, h - 1), WHITE, (0x90, 0x90, 0x98))
    band = 9 * SCALE
    draw.rectangle((SCALE, 3 * SCALE, w - SCALE - 1, 3 * SCALE + band), fill=(0x24, 0x3C, 0xA8))
    draw.rectangle((SCALE, h - 3 * SCALE - band, w - SCALE - 1, h - 3 * SCALE), fill=(0xF7, 0xB6, 0x00))
    word = Image.new("RGB", (w, h), WHITE)
    wdraw = ImageDraw.Draw(word)
    centred_text(wdraw, (0, 0, w, h), "VISA", font(SANS_BOLD, 17 * SCALE), (0x1A, 0x1F, 0x71))
    word = slanted(word, 0.22)
    mask = word.convert("L").point(lambda v: 255 if v < 250 else 0)
    top = 3 * SCALE + band + SCALE
    strip = (0, top, w, h - 3 * SCALE - band - SCALE)
    card.paste(word.crop(strip), strip[:2], mask.crop(strip))
    canvas.paste(card, (left, 4 * SCALE))


def draw_mastercard(canvas, left):
    # A dark card carrying two overlapping circles, red on the left and yellow on the right.
    draw = ImageDraw.Draw(canvas)
    w, h = 66 * SCALE, 40 * SCALE
    top = 4 * SCALE
    card_outline(draw, (left, top, left + w - 1, top + h - 1), (0x23, 0x23, 0x2A), BLACK)
    r = 15 * SCALE
    cy = top + h // 2
    cx_red = left + w // 2 - 9 * SCALE
    cx_yellow = left + w // 2 + 9 * SCALE
    red, yellow, overlap = (0xEB, 0x00, 0x1B), (0xFF, 0xD8, 0x00), (0xFF, 0x5F, 0x00)
    draw.ellipse((cx_red - r, cy - r, cx_red + r, cy + r), fill=red)
    draw.ellipse((cx_yellow - r, cy - r, cx_yellow + r, cy + r), fill=yellow)
    # Where the circles overlap, orange.
    lens = Image.new("L", canvas.size, 0)
    ldraw = ImageDraw.Draw(lens)
    ldraw.ellipse((cx_red - r, cy - r, cx_red + r, cy + r), fill=255)
    other = Image.new("L", canvas.size, 0)
    ImageDraw.Draw(other).ellipse((cx_yellow - r, cy - r, cx_yellow + r, cy + r), fill=255)
    both = Image.new("L", canvas.size, 0)
    both.paste(lens, (0, 0), other)
    canvas.paste(Image.new("RGB", canvas.size, overlap), (0, 0), both)


def draw_amex(canvas, left):
    # A blue box with the issuer's name in white capitals, then the word "Cards".
    draw = ImageDraw.Draw(canvas)
    box = 40 * SCALE
    top = 4 * SCALE
    blue = (0x24, 0x3C, 0xA8)
    draw.rectangle((left, top, left + box - 1, top + box - 1), fill=blue)
    draw.rectangle((left + 2 * SCALE, top + 2 * SCALE, left + box - 1 - 2 * SCALE,
                    top + box - 1 - 2 * SCALE), outline=WHITE, width=SCALE)
    small = font(SANS_BOLD, 11 * SCALE // 2)
    centred_text(draw, (left, top + 8 * SCALE, left + box, top + 19 * SCALE), "AMERICAN", small, WHITE)
    centred_text(draw, (left, top + 21 * SCALE, left + box, top + 32 * SCALE), "EXPRESS", small, WHITE)
    centred_text(draw, (left + box + 2 * SCALE, top, left + box + 30 * SCALE, top + box), "Cards",
                 font(SANS_BOLD, 9 * SCALE), blue)


def draw_discover(canvas, left):
    # A dark card with the name in orange capitals, its O drawn as a bright orange disc.
    draw = ImageDraw.Draw(canvas)
    w, h = 66 * SCALE, 40 * SCALE
    top = 4 * SCALE
    card_outline(draw, (left, top, left + w - 1, top + h - 1), (0x23, 0x23, 0x2A), BLACK)
    orange = (0xF7, 0x9E, 0x1B)
    lettering = font(SANS_BOLD, 10 * SCALE)
    parts = ["DISC", "VER"]
    widths = [draw.textlength(p, font=lettering) for p in parts]
    disc = 9 * SCALE
    gap = SCALE
    total = widths[0] + gap + disc + gap + widths[1]
    x = left + (w - total) / 2
    cy = top + h // 2 - 3 * SCALE
    draw.text((x, cy), parts[0], font=lettering, fill=orange, anchor="lm")
    x += widths[0] + gap
    draw.ellipse((x, cy - disc / 2, x + disc, cy + disc / 2), fill=(0xFF, 0x5F, 0x00))
    x += disc + gap
    draw.text((x, cy), parts[1], font=lettering, fill=orange, anchor="lm")
    # A thin orange rule under the name, like a card's stripe.
    draw.rectangle((left + 6 * SCALE, top + h - 11 * SCALE, left + w - 6 * SCALE, top + h - 10 * SCALE),
                   fill=orange)
    centred_text(draw, (left, top + h - 9 * SCALE, left + w, top + h - 2 * SCALE), "NETWORK",
                 font(SANS_BOLD, 5 * SCALE), (0xD0, 0xD0, 0xD4))


def draw_card_marks():
    canvas = Image.new("RGB", (285 * SCALE, 48 * SCALE), WHITE)
    draw_visa(canvas, 2 * SCALE)
    draw_mastercard(canvas, 73 * SCALE)
    draw_amex(canvas, 144 * SCALE)
    draw_discover(canvas, 217 * SCALE)
    save_palette_bmp(to_palette(shrink(canvas), CARD_COLOURS, 256), "card-marks.bmp")


# --- palvarin-logo.png -----------------------------------------------------------------------

MAGENTA = (0xD0, 0x00, 0xA0)
RAY_COLOURS = [(0xFF, 0x00, 0x00), (0xFF, 0x90, 0x00), (0xFF, 0xE0, 0x00), (0x00, 0xB0, 0x30),
               (0x00, 0x60, 0xFF)]
DISC_LIGHT = (0xE0, 0xE0, 0xE8)
DISC_DARK = (0x90, 0x90, 0xA0)
SKIN = (0xF0, 0xC0, 0x90)
SKIN_SHADE = (0xC0, 0x80, 0x50)
# Thirteen colours: white, black, magenta, five ray colours, two disc greys, two skin tones and a
# dark grey for the hand's outline.
LOGO_COLOURS = [WHITE, BLACK, MAGENTA] + RAY_COLOURS + [DISC_LIGHT, DISC_DARK, SKIN, SKIN_SHADE,
                                                         (0x40, 0x40, 0x40)]


def draw_disc_and_hand(canvas):
    s = SCALE
    draw = ImageDraw.Draw(canvas)
    cx, cy, r = 44 * s, 34 * s, 25 * s
    # Rays fanning out from behind the disc, each colour twice round the circle.
    for i in range(20):
        colour = RAY_COLOURS[i % len(RAY_COLOURS)]
        angle = math.radians(-200 + i * 11)
        inner, outer = r + 3 * s, r + (9 + 3 * (i % 2)) * s
        draw.line([(cx + inner * math.cos(angle), cy + inner * math.sin(angle)),
                   (cx + outer * math.cos(angle), cy + outer * math.sin(angle))],
                  fill=colour, width=2 * s)
    # The disc: silver with a darker rim, a coloured sheen and the hole in the middle.
    draw.ellipse((cx - r, cy - r, cx + r, cy + r), fill=DISC_LIGHT, outline=DISC_DARK, width=2 * s)
    for i, colour in enumerate(RAY_COLOURS):
        band = r - (5 + 3 * i) * s
        draw.arc((cx - band, cy - band, cx + band, cy + band), start=200, end=250, fill=colour,
                 width=2 * s)
    draw.ellipse((cx - 8 * s, cy - 8 * s, cx + 8 * s, cy + 8 * s), fill=DISC_DARK)
    draw.ellipse((cx - 4 * s, cy - 4 * s, cx + 4 * s, cy + 4 * s), fill=WHITE)
    # The hand comes up from the bottom left and holds the disc's lower edge: a palm, four fingers
    # curled over the front of the rim and a thumb behind it.
    outline = (0x40, 0x40, 0x40)
    draw.polygon([(6 * s, 90 * s), (14 * s, 62 * s), (30 * s, 54 * s), (52 * s, 56 * s),
                  (58 * s, 66 * s), (40 * s, 78 * s), (30 * s, 90 * s)], fill=SKIN, outline=outline)
    for i in range(4):
        x = (28 + 8 * i) * s
        y = (50 + (1 if i in (1, 2) else 3)) * s
        draw.rounded_rectangle((x, y, x + 8 * s, y + 13 * s), radius=4 * s, fill=SKIN,
                               outline=outline, width=s)
        draw.line([(x + 2 * s, y + 9 * s), (x + 6 * s, y + 9 * s)], fill=SKIN_SHADE, width=s)
    draw.line([(20 * s, 74 * s), (34 * s, 66 * s)], fill=SKIN_SHADE, width=s)
    # The thumb presses on the front of the disc at its left.
    draw.polygon([(14 * s, 64 * s), (16 * s, 44 * s), (20 * s, 38 * s), (25 * s, 39 * s),
                  (26 * s, 46 * s), (24 * s, 58 * s)], fill=SKIN, outline=outline)
    draw.line([(19 * s, 42 * s), (23 * s, 42 * s)], fill=SKIN_SHADE, width=s)


def draw_name(canvas):
    s = SCALE
    lettering = font(SERIF_BOLD, 34 * s)
    draw = ImageDraw.Draw(canvas)
    lines = [("Pal", (98 * s, 1 * s)), ("varin", (104 * s, 34 * s))]
    shadow = 3 * s
    for text, (x, y) in lines:
        draw.text((x + shadow, y + shadow), text, font=lettering, fill=MAGENTA, stroke_width=2 * s,
                  stroke_fill=MAGENTA)
    for text, (x, y) in lines:
        # Outlined letters: a heavy black outline round a white face.
        draw.text((x, y), text, font=lettering, fill=WHITE, stroke_width=2 * s, stroke_fill=BLACK)
    # A long double rule under the name.
    for y in (78 * s, 83 * s):
        draw.rectangle((84 * s, y, 208 * s, y + 2 * s - 1), fill=BLACK)


def draw_palvarin_logo():
    canvas = Image.new("RGB", (211 * SCALE, 90 * SCALE), WHITE)
    draw_disc_and_hand(canvas)
    draw_name(canvas)
    save_palette_png(to_palette(shrink(canvas), LOGO_COLOURS, 256), "palvarin-logo.png", 8)


# --- zentrova-icon-N.png ---------------------------------------------------------------------


def draw_icon(size):
    # A generic application window: grey frame, blue title bar with a close box, white client
    # area with a few lines of "text".
    big = size * SCALE
    u = big / 32  # drawing unit: one pixel of the 32-pixel icon
    canvas = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    draw = ImageDraw.Draw(canvas)
    frame = (1 * u, 3 * u, 31 * u - 1, 29 * u - 1)
    draw.rectangle(frame, fill=(0xC0, 0xC0, 0xC0, 255), outline=(0x20, 0x20, 0x20, 255),
                   width=max(1, round(u)))
    draw.rectangle((2.5 * u, 4.5 * u, 29.5 * u, 9.5 * u), fill=(0x1A, 0x3C, 0xB0, 255))
    draw.rectangle((25 * u, 5.5 * u, 28.5 * u, 8.5 * u), fill=(0xC0, 0xC0, 0xC0, 255),
                   outline=(0x20, 0x20, 0x20, 255), width=max(1, round(u / 2)))
    draw.line([(25.8 * u, 6.3 * u), (27.7 * u, 7.7 * u)], fill=(0, 0, 0, 255), width=max(1, round(u / 2)))
    draw.line([(25.8 * u, 7.7 * u), (27.7 * u, 6.3 * u)], fill=(0, 0, 0, 255), width=max(1, round(u / 2)))
    draw.rectangle((3 * u, 11 * u, 29 * u, 27.5 * u), fill=(255, 255, 255, 255),
                   outline=(0x80, 0x80, 0x80, 255), width=max(1, round(u / 2)))
    for i, length in enumerate((20, 16, 22, 12)):
        y = (13.5 + 3.3 * i) * u
        draw.rectangle((5 * u, y, (5 + length) * u, y + 1.4 * u), fill=(0x60, 0x60, 0x70, 255))
    canvas.resize((size, size), Image.Resampling.LANCZOS).save(
        os.path.join(HERE, f"zentrova-icon-{size}.png"))


def main():
    draw_dollar_tile()
    draw_card_marks()
    draw_palvarin_logo()
    for size in (32, 48, 64, 128):
        draw_icon(size)


if __name__ == "__main__":
    main()
