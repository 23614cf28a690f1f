#!/usr/bin/python3
"""A table of percentages of amounts computed by a model of its own of the
steps of form 847 in IEEE double precision (Python's float): amount / 100 *
percent, times 10000 rounded halves to even, then to hundredths half away
from zero by the first dropped digit. One "amount<TAB>percent<TAB>result
<TAB>decimal" line per case, all in ten-thousandths; "decimal" is the result
that exact decimal arithmetic would give instead, so a reader can count the
cases where the two models part.
Usage: porcentaje_casos.py SEED COUNT"""
import random
import sys
from decimal import Decimal, ROUND_HALF_EVEN

LIMITE = 2 ** 63


def redondear(ticks):
    """Hundredths, half away from zero by the third decimal alone."""
    if ticks == 0:
        return 0
    magnitud = abs(ticks)
    cortado = magnitud - magnitud % 100
    if (magnitud // 10) % 10 >= 5:
        cortado += 100
    return cortado if ticks > 0 else -cortado


def doble(importe, porcentaje):
    producto = (float(importe) / 10000.0) / 100.0 * (float(porcentaje) / 10000.0)
    escala = producto * 10000.0
    if not (-LIMITE <= escala < LIMITE):
        return None
    return redondear(round(escala))


def decimal(importe, porcentaje):
    exacto = Decimal(importe) * Decimal(porcentaje) / Decimal(10 ** 6)
    return redondear(int(exacto.quantize(Decimal(1), rounding=ROUND_HALF_EVEN)))


seed, count = int(sys.argv[1]), int(sys.argv[2])
rng = random.Random(seed)


def importe():
    # Hundredths of every size, both signs.
    digitos = rng.randint(1, 13)
    centimos = rng.randint(0, 10 ** digitos - 1)
    return rng.choice((1, 1, 1, -1)) * centimos * 100


def porcentaje():
    if rng.random() < 0.1:
        return rng.randint(0, 1000000)  # four decimals
    return rng.randint(0, 10000) * 100  # 0.00 to 100.00


casos = 0
out = []
while casos < count:
    a, p = importe(), porcentaje()
    if casos % 2 == 1:
        # Half the cases are ties of the four-decimal step in exact
        # arithmetic, where the double's error decides the rounding.
        for _ in range(200):
            if (abs(a) // 100 * (p // 100)) % 100 == 50:
                break
            p = rng.randint(0, 10000) * 100
    r = doble(a, p)
    if r is None:
        continue
    out.append('%d\t%d\t%d\t%d' % (a, p, r, decimal(a, p)))
    casos += 1
sys.stdout.write('\n'.join(out) + '\n')
