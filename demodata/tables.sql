-- Rows of the demonstration tables. The generator creates the empty tables first, runs
-- these statements in one transaction, then fills BEGIN and END of the measurement from
-- the generated sample.vdt.

-- Strand materials, moduli of elasticity in N/mm². ID 1 is what a new evaluation row
-- takes for its outer layer.
INSERT INTO MATERIAL (ID, NAME, E) VALUES (1, 'Aluminium (hard-drawn, EC grade)', 69000);
INSERT INTO MATERIAL (ID, NAME, E) VALUES (2, 'Steel (galvanized)', 206000);
INSERT INTO MATERIAL (ID, NAME, E) VALUES (3, 'Aluminium alloy (AlMgSi)', 68600);
INSERT INTO MATERIAL (ID, NAME, E) VALUES (4, 'Aluminium-clad steel', 162000);
INSERT INTO MATERIAL (ID, NAME, E) VALUES (5, 'Copper (hard-drawn)', 118000);

-- The demonstration recorder, QM560 with wind and temperature sensor, serial no. 123.
INSERT INTO DEVICES (SERIALNO, MODEL, "DESC", WIND, "TEMP", COMMENTS, LASTMEAS)
VALUES (123, 'QM560 W/T', 'Demonstration recorder', 1, 1,
        'Sample data that come with the program.', 1);

INSERT INTO MATRICES (MEASNO, "DESC", SERIALNO, FILENAME, CONTINUOUS, COMMENTS)
VALUES (1, 'Spring campaign, span 47-48, phase L1', 123, 'sample.vdt', 0,
        'Sensor 89 mm from the suspension clamp; no dampers installed.');

-- Evaluation of measurement 1 of recorder 123: EVALNO = 123 + 1 * 65535.
-- ACSR 243-AL1/39-ST1A (26 aluminium strands of 3.45 mm around 7 steel strands of
-- 2.68 mm, 21.9 mm, rated tensile strength 85 kN): every-day stress 55 N/mm², about
-- 18 % of the rated strength over its 282.5 mm².
INSERT INTO EVALS (EVALNO, LINE, VOLT, CONDUCTOR, LOCATION, COMPANY, ENGINEER, TERRAIN,
                   DAMPER, SPAN, REMARK, A, B, Y, Z, M, MAT, STRESS, "TEMP", DIST, AREA,
                   EI, FACTOR, "USE", DOUT)
VALUES (65658, 'Demonstration line 1', '220', 'ACSR 243-AL1/39-ST1A', 'Span 47-48, phase L1',
        'Demonstration utility', 'N. N.', 'Open farmland, flat', 'none', 380,
        'Sample evaluation that comes with the program.', 450.0, 263.0, -0.2, -0.17, 15.6, 1,
        55.0, 10.0, 89.0, 282.5, 16100000, 20.0, 0, 3.45);

INSERT INTO LAYERS (EVALID, N, D, MAT) VALUES (65658, 1, 2.68, 2);
INSERT INTO LAYERS (EVALID, N, D, MAT) VALUES (65658, 6, 2.68, 2);
INSERT INTO LAYERS (EVALID, N, D, MAT) VALUES (65658, 10, 3.45, 1);
INSERT INTO LAYERS (EVALID, N, D, MAT) VALUES (65658, 16, 3.45, 1);
