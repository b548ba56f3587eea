#!/usr/bin/env python3
"""A fictional large state for the batch benchmark, made from the demo state's database.

Copies the database given and clones the Brannoch county (7) into 58 county offices, with every
row of every table that carries COUNTY_ID: the forms filled for 2003 P-2 as Brannoch's are, the
directory, the tax rows. Each county holds Brannoch's five districts, two further copies of all
five and a third copy of the first two (17 districts), and Brannoch's 17 open charters of every
kind plus four copies of district charters (21): about 1,000 districts and 1,200 open charters
state-wide. A copy of a district takes its non-charter schools and only the charters its copy
keeps. District and school ids stay unique state-wide, as the calculations
expect (the charter seeds find a charter's forms by its school id alone): copies of a district
get ids 1000000 * copy + id and their schools 1000000 * copy + school id; the clone n of the
county (county id 100 + n) gets district ids 100 * id + n and school ids 100 * id + n, so that a
county office's id still begins with the digits 10.

An optional scale makes a state of any size: scale 1 is the state above (58 counties), scale s has
round(58 * s) counties (at least 1) of the same make-up. The clones from 100 on, whose ids the rule
above would no longer keep apart, number their districts and schools by their place in the source
county: district ids 1,000,000,000 + 100 * n + place for the ids that begin with 10 (the county office
and the districts the calculations take for county offices), 1,200,000,000 + 100 * n + place for the
others, and school ids 1,500,000,000 + 1,000 * n + place.

    tools/large_state.py build/Corvanta/QELLEA_Template.db /tmp/large_state.db [scale]
"""
import shutil
import sqlite3
import sys

SOURCE_COUNTY = 7
COUNTY_OFFICE = 10074
COUNTIES = 58
# From this clone on, ids are numbered by place (see above).
PLACE_NUMBERED = 100
# Per copy of the districts: how many of the districts (in id order) it copies, and which of their
# charter schools it keeps (of several kinds: track, direct-funded, basic aid, elementary, high).
DISTRICT_COPIES = [(5, (730002, 730004)), (5, (730003, 730011)), (2, ())]


def columns(db, table):
    return [r[1] for r in db.execute(f'PRAGMA table_info("{table}")')]


def places(db, keyed, column):
    """The distinct non-zero values of `column` in the source county's rows, by place."""
    values = set()
    for table, cols in keyed.items():
        names = {c.upper(): c for c in cols}
        if column in names:
            values.update(r[0] for r in db.execute(
                f'select distinct "{names[column]}" from "{table}" where COUNTY_ID = ?', (SOURCE_COUNTY,)))
    return {v: i for i, v in enumerate(sorted(v for v in values if v))}


def main(source, target, scale=1.0):
    counties = max(1, round(COUNTIES * scale))
    shutil.copyfile(source, target)
    db = sqlite3.connect(target)
    tables = [r[0] for r in db.execute("select name from sqlite_master where type = 'table'")]
    keyed = {t: columns(db, t) for t in tables}
    keyed = {t: c for t, c in keyed.items() if any(x.upper() == 'COUNTY_ID' for x in c)}
    districts = [r[0] for r in db.execute(
        "select distinct SCHOOL_DISTRICT_ID from QEL_LEAS where COUNTY_ID = ? and LEA_TYPE = 3 "
        "order by SCHOOL_DISTRICT_ID", (SOURCE_COUNTY,))]
    charters = [r[0] for r in db.execute(
        "select distinct SCHOOL_ID from QEL_LEAS where COUNTY_ID = ? and LEA_TYPE = 4 and CHARTER_ID = 'Y'",
        (SOURCE_COUNTY,))]
    # The county needs its own tax row for the county-office batch.
    db.execute("insert or ignore into Tax (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
               "RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID, TaxType) values (2003, 2, ?, ?, 0, ?, ?, 0)",
               (SOURCE_COUNTY, COUNTY_OFFICE, SOURCE_COUNTY, COUNTY_OFFICE))
    # Districts first, within the source county: the copies 1 .. len(DISTRICT_COPIES).
    for copy, (count, kept) in enumerate(DISTRICT_COPIES, start=1):
        chosen = districts[:count]
        dropped = [c for c in charters if c not in kept]
        for table, cols in keyed.items():
            upper = [c.upper() for c in cols]
            if 'SCHOOL_DISTRICT_ID' not in upper:
                continue
            names = ','.join(f'"{c}"' for c in cols)
            picks = ','.join(f'"{c}" + {copy * 1000000}' if c.upper() == 'SCHOOL_DISTRICT_ID'
                             else (f'CASE WHEN "{c}" = 0 THEN 0 ELSE "{c}" + {copy * 1000000} END'
                                   if c.upper() == 'SCHOOL_ID'
                                   else (f'"{c}" || \' {copy + 1}\'' if c.upper() == 'SCHOOL_DISTRICT_NAME'
                                         else (f'CASE WHEN "{c}" IN ({",".join("?" * len(chosen))}) THEN "{c}" + '
                                               f'{copy * 1000000} ELSE "{c}" END' if c.upper() == 'DENIEDLEA'
                                               else f'"{c}"')))
                             for c in cols)
            args = list(chosen) if 'DENIEDLEA' in upper else []
            where = f'COUNTY_ID = ? and SCHOOL_DISTRICT_ID in ({",".join("?" * len(chosen))})'
            args += [SOURCE_COUNTY, *chosen]
            if 'SCHOOL_ID' in upper and dropped:
                where += f' and SCHOOL_ID not in ({",".join("?" * len(dropped))})'
                args += dropped
            db.execute(f'insert or ignore into "{table}" ({names}) select {picks} from "{table}" where {where}', args)
    # Then the counties.
    district_place = places(db, keyed, 'SCHOOL_DISTRICT_ID')
    school_place = places(db, keyed, 'SCHOOL_ID')
    assert len(district_place) <= 100 and len(school_place) <= 1000

    def clone_district(id, n):
        if id is None or id not in district_place:
            return id
        base = 1000000000 if str(id).startswith('10') else 1200000000
        return base + 100 * n + district_place[id]

    def clone_school(id, n):
        return 1500000000 + 1000 * n + school_place[id] if id in school_place else id

    db.create_function('clone_district', 2, clone_district, deterministic=True)
    db.create_function('clone_school', 2, clone_school, deterministic=True)
    for n in range(1, counties):
        county = 100 + n

        def pick(c):
            upper = c.upper()
            if upper == 'COUNTY_ID':
                return str(county)
            if n >= PLACE_NUMBERED:
                if upper in ('DENIEDLEA', 'SCHOOL_DISTRICT_ID'):
                    return f'clone_district("{c}", {n})'
                return f'clone_school("{c}", {n})' if upper == 'SCHOOL_ID' else f'"{c}"'
            if upper == 'DENIEDLEA':
                return f'CASE WHEN "{c}" > 0 THEN "{c}" * 100 + {n} ELSE "{c}" END'
            if upper == 'SCHOOL_DISTRICT_ID':
                return f'"{c}" * 100 + {n}'
            if upper == 'SCHOOL_ID':
                return f'CASE WHEN "{c}" = 0 THEN 0 ELSE "{c}" * 100 + {n} END'
            return f'"{c}"'

        for table, cols in keyed.items():
            names = ','.join(f'"{c}"' for c in cols)
            picks = ','.join(pick(c) for c in cols)
            db.execute(f'insert or ignore into "{table}" ({names}) select {picks} from "{table}" where COUNTY_ID = ?',
                       (SOURCE_COUNTY,))
    db.commit()
    count = lambda sql: db.execute(sql).fetchone()[0]
    print(f"county offices {count('select count(*) from QEL_LEAS where LEA_TYPE = 2 and FISCAL_YEAR = 2003')}, "
          f"districts {count('select count(*) from QEL_LEAS where LEA_TYPE = 3 and FISCAL_YEAR = 2003')}, "
          f"open charters {count(chr(32).join(['select count(*) from QEL_LEAS where LEA_TYPE = 4 and CHARTER_ID =', repr('Y'), 'and FISCAL_YEAR = 2003']))}")
    db.close()


if __name__ == '__main__':
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2], float(sys.argv[3]) if len(sys.argv) == 4 else 1.0)
