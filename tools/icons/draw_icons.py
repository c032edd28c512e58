#!/usr/bin/env python3
"""Draws the program's icons and writes them as XPM files.

Each picture is a list of shapes in continuous coordinates on a 32 x 32
grid (x to the right, y down). A frame moves the picture up or down or leans it
about the foot of the post box; every pixel takes the colour of the last shape that
covers its centre. Colours come from the 16-colour VGA palette.

    tools/icons/draw_icons.py src/resources/icons
"""
import os
import sys

SIZE = 32

PALETTE = {
    ' ': None,
    '.': '#000000',  # black
    'm': '#800000',  # maroon
    'r': '#FF0000',  # red
    'w': '#FFFFFF',  # white
    's': '#C0C0C0',  # silver
    'g': '#808080',  # grey
    'y': '#FFFF00',  # yellow
    'o': '#808000',  # olive
}


class Rect:
    def __init__(self, left, top, right, bottom, colour):
        self.box = (left, top, right, bottom)
        self.colour = colour

    def covers(self, x, y):
        left, top, right, bottom = self.box
        return left <= x < right and top <= y < bottom


class Ellipse:
    def __init__(self, left, top, right, bottom, colour):
        self.centre = ((left + right) / 2, (top + bottom) / 2)
        self.radii = ((right - left) / 2, (bottom - top) / 2)
        self.colour = colour

    def covers(self, x, y):
        dx = (x - self.centre[0]) / self.radii[0]
        dy = (y - self.centre[1]) / self.radii[1]
        return dx * dx + dy * dy <= 1.0


def outlined_rect(left, top, right, bottom, fill, outline='.'):
    return [Rect(left - 1, top - 1, right + 1, bottom + 1, outline),
            Rect(left, top, right, bottom, fill)]


def outlined_ellipse(left, top, right, bottom, fill, outline='.'):
    return [Ellipse(left - 1, top - 1, right + 1, bottom + 1, outline),
            Ellipse(left, top, right, bottom, fill)]


def postal_mark(centre_x, top, colour='w'):
    """The postal mark: two bars over a stem, 7 wide and 8 high. Whole-pixel
    widths keep each stroke the same width in every leant frame."""
    return [Rect(centre_x - 3.5, top, centre_x + 3.5, top + 1, colour),
            Rect(centre_x - 3.5, top + 2, centre_x + 3.5, top + 3, colour),
            Rect(centre_x - 1, top + 2, centre_x + 1, top + 8, colour)]


def post_box(half_width):
    """A red post box standing with its foot at (16, 30)."""
    left, right = 16 - half_width, 16 + half_width
    shapes = []
    # Foot.
    shapes += outlined_rect(left + 2, 27, right - 2, 29.5, 'g')
    # Body with a rounded cap.
    shapes += outlined_ellipse(left - 0.5, 3, right + 0.5, 11, 'm')
    shapes += outlined_rect(left, 7, right, 27, 'r')
    shapes.append(Ellipse(left + 0.5, 3.8, right - 0.5, 9.2, 'r'))
    # Shade on the right, light on the left.
    shapes.append(Rect(right - 2, 8, right, 27, 'm'))
    shapes.append(Rect(left, 8, left + 1, 27, 'w'))
    # The slot under the cap.
    shapes.append(Rect(left + 2.5, 10, right - 2.5, 12, '.'))
    # Band and postal mark.
    shapes.append(Rect(left, 24, right, 25.2, 'm'))
    shapes += postal_mark(16, 14)
    return shapes


def letter_in_slot():
    """A white envelope sticking out of the slot of the broad box."""
    return [Rect(9.5, 5.5, 22.5, 12, '.'),
            Rect(10.5, 6.5, 21.5, 11, 'w'),
            Rect(12, 7.5, 16, 8.5, 'g'),
            Rect(19, 7, 21, 9, 'r')]


def letter_box_on_post():
    """The not-connected icon: a grey letter box with red marks on a post."""
    shapes = []
    shapes += outlined_rect(14.5, 18, 17.5, 30, 'o')        # the post
    shapes += outlined_rect(10, 30, 22, 31, 'g')            # its footing
    shapes += outlined_ellipse(4, 4, 28, 13, 'g')           # rounded lid
    shapes += outlined_rect(4, 8.5, 28, 19, 's')            # the box
    shapes.append(Ellipse(5, 5, 27, 12, 's'))
    shapes.append(Rect(24.5, 9, 28, 19, 'g'))               # shade
    shapes.append(Rect(6, 10, 22, 11.5, '.'))               # slot
    shapes += postal_mark(14, 12.5, 'r')                    # red mark
    # Red flag on the side.
    shapes += outlined_rect(28, 6, 29.5, 16, 'r')
    shapes += outlined_rect(28, 5, 31, 8, 'r')
    return shapes


def render(shapes, shift_y=0.0, lean=0.0, pivot_y=30):
    """Rows of palette characters; the picture moved down by shift_y and
    leant sideways by `lean` pixels per pixel of height above pivot_y (a
    shear keeps the slot and the bars of the mark level, and the edges
    unbroken, where a turn would break thin lines apart)."""
    rows = []
    for py in range(SIZE):
        row = ''
        for px in range(SIZE):
            # Back from the frame to the picture: undo the move, then the lean.
            my = py + 0.5 - shift_y
            mx = px + 0.5 - lean * (pivot_y - my)
            colour = ' '
            for shape in shapes:
                if shape.covers(mx, my):
                    colour = shape.colour
            row += colour
        rows.append(row)
    return rows


def xpm(name, rows):
    used = sorted({c for row in rows for c in row} | {' '})
    lines = ['/* XPM */', 'static const char* const %s[] = {' % name,
             '"%d %d %d 1",' % (SIZE, SIZE, len(used))]
    for c in used:
        lines.append('"%s c %s",' % (c, PALETTE[c] or 'None'))
    lines += ['"%s",' % row for row in rows[:-1]]
    lines.append('"%s"};' % rows[-1])
    return '\n'.join(lines) + '\n'


def icons():
    upright = post_box(6)
    broad = post_box(9) + letter_in_slot()
    return {
        'app_icon': render(letter_box_on_post()),
        'post_101': render(broad),
        'post_121': render(upright),
        'post_122': render(upright, shift_y=1),
        'post_123': render(upright, shift_y=2),
        'post_126': render(upright, shift_y=-2),
        'post_127': render(upright, shift_y=-3),
        'post_112': render(upright, lean=-0.12),
        'post_113': render(upright, lean=-0.24),
        'post_116': render(upright, lean=0.12),
        'post_117': render(upright, lean=0.24),
    }


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else 'src/resources/icons'
    for name, rows in icons().items():
        with open(os.path.join(out, name + '.xpm'), 'w') as f:
            f.write(xpm(name + '_xpm', rows))


if __name__ == '__main__':
    main()
