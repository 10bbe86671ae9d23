"""Counts the pixels of a picture for which an expression holds, as ImageMagick's
-fx would, in a small part of its time: a colour is weighed once, however many
pixels have it. Reads the picture as a binary PPM of 8 bits a channel on standard
input; the expression, the argument, takes r, g, b and intensity, from 0 to 1, with
&& and || (as "r > 0.5 && g < 0.3"). Prints the count and the box of those pixels
as WxH+X+Y (0x0+W+H when there are none).
"""
import sys

# A channel as -fx reads it: 8 bits widened to 16, times the scale of 16 bits.
SCALE = 1.0 / 65535


def weigh(code, colour):
    red, green, blue = (byte * 257 for byte in colour)
    values = {
        "r": red * SCALE,
        "g": green * SCALE,
        "b": blue * SCALE,
        "intensity": SCALE * (0.212656 * red + 0.715158 * green + 0.072186 * blue),
    }
    return bool(eval(code, {}, values))


def read_ppm(stream):
    fields = []
    while len(fields) < 4:
        line = stream.readline()
        if not line:
            sys.exit("not a PPM picture")
        fields += line.split(b"#")[0].split()
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit("not a PPM picture of 8 bits a channel")
    width, height = int(fields[1]), int(fields[2])
    data = stream.read()
    if len(data) != 3 * width * height:
        sys.exit(f"expected {width}x{height} pixels, got {len(data)} bytes")
    return width, height, data


def main():
    code = compile(sys.argv[1].replace("&&", " and ").replace("||", " or "), "expression", "eval")
    width, height, data = read_ppm(sys.stdin.buffer)
    holds = {}
    count, left, top, right, bottom = 0, width, height, -1, -1
    for y in range(height):
        row = data[3 * width * y : 3 * width * (y + 1)]
        for x in range(width):
            colour = row[3 * x : 3 * x + 3]
            held = holds.get(colour)
            if held is None:
                held = holds[colour] = weigh(code, colour)
            if held:
                count += 1
                left, top, right, bottom = min(left, x), min(top, y), max(right, x), max(bottom, y)
    if count == 0:
        print(f"0 0x0+{width}+{height}")
    else:
        print(f"{count} {right - left + 1}x{bottom - top + 1}+{left}+{top}")


main()
