#!/usr/bin/python3
"""A table of NIF, NIE, CIF and bank account cases with the verdicts of
Debian's python3-stdnum (es.dni, es.nie, es.nif, es.cif, es.ccc), one
"module<TAB>text<TAB>0|1" line each, for the validators' cross-check.
Usage: stdnum_casos.py SEED COUNT"""
import random
import string
import sys

from stdnum.es import ccc, cif, dni, nie, nif

seed, count = int(sys.argv[1]), int(sys.argv[2])
rng = random.Random(seed)
out = []


def emit(module, text, valid):
    out.append('%s\t%s\t%d' % (module, text, 1 if valid else 0))


def digits(n):
    return ''.join(rng.choice(string.digits) for _ in range(n))


def other(chars, but):
    return rng.choice([c for c in chars if c != but])


# Persons: eight digits and a letter, the right one, another, or a digit.
numbers = ['00000000', '00000001', '00000023', '99999999', '12345678']
numbers += [digits(8) for _ in range(count)]
for n in numbers:
    good = dni.calc_check_digit(n)
    for last in (good, other(string.ascii_uppercase, good), rng.choice(string.digits)):
        emit('dni', n + last, dni.is_valid(n + last))
    emit('dni', n + good.lower(), dni.is_valid(n + good.lower()))

# Foreigners: X, Y or Z and seven digits; K, L and M as es.nif reads them.
for _ in range(count):
    n = digits(7)
    for kind in 'XYZ':
        good = nie.calc_check_digit(kind + n)
        for last in (good, other(string.ascii_uppercase, good)):
            emit('nie', kind + n + last, nie.is_valid(kind + n + last))
    for kind in 'KLM':
        good = dni.calc_check_digit(n)
        for last in (good, other(string.ascii_uppercase, good)):
            emit('nif', kind + n + last, nif.is_valid(kind + n + last))
emit('nie', 'X0000001R', nie.is_valid('X0000001R'))

# Entities: every kind letter stdnum knows, with the control digit, the
# control letter, or another character.
for _ in range(count):
    n = digits(7)
    for kind in 'ABCDEFGHJNPQRSUVW':
        pair = cif.calc_check_digits(kind + n + '0')
        for last in (pair[0], pair[1], other(string.digits + 'JABCDEFGHI', pair[0])):
            emit('cif', kind + n + last, cif.is_valid(kind + n + last))

# Bank accounts: entity, branch, control digits and account, with the right
# control digits or others; zero entities and accounts; a letter.
for i in range(count):
    entity, branch, account = digits(4), digits(4), digits(10)
    if i % 50 == 0:
        entity = '0000'
    elif i % 50 == 1:
        account = '0000000000'
    elif i % 50 == 2:
        branch = '0000'
    good = ccc.calc_check_digits(entity + branch + '00' + account)
    for dc in (good, other(['%02d' % d for d in range(100)], good)):
        text = entity + branch + dc + account
        emit('ccc', text, ccc.is_valid(text))
    spoilt = entity + branch + good + account[:5] + 'A' + account[6:]
    emit('ccc', spoilt, ccc.is_valid(spoilt))

print('\n'.join(out))
