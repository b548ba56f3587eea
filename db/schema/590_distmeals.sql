-- Meals for needy pupils of a district: one row per district (school 0), fiscal year and period.
-- The prior-year amount per pupil raised by the year's meals factor, the pupils taking part and
-- the add-on to the revenue limit.
CREATE TABLE DistMeals (
    FISCAL_YEAR                              INTEGER NOT NULL,
    PERIOD_ID                                INTEGER NOT NULL,
    COUNTY_ID                                INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID                       INTEGER NOT NULL,
    SCHOOL_ID                                INTEGER NOT NULL DEFAULT 0,
    PyAmtMeal                                DOUBLE,
    MealsFactor                              DOUBLE,
    AmtPupil                                 DOUBLE,
    PupilPart                                DOUBLE,
    MealsNedy                                DOUBLE,
    CERT_KEY                                 INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID)
);
