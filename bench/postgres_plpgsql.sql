-- Validators as a PostgreSQL user writes them by hand, for the benchmark to
-- compare with: the characters kept by a regular expression, then a loop
-- over substrings, mod 11. Both answer as the extension does.

CREATE FUNCTION plpgsql_valid_cpf(cpf text) RETURNS boolean
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
    digits text := regexp_replace(cpf, '[^0-9]', '', 'g');
    total integer;
    digit integer;
BEGIN
    IF length(digits) <> 11 OR digits = repeat(substring(digits, 1, 1), 11) THEN
        RETURN false;
    END IF;
    FOR position IN 10 .. 11 LOOP
        total := 0;
        FOR i IN 1 .. position - 1 LOOP
            total := total + substring(digits, i, 1)::integer * (position + 1 - i);
        END LOOP;
        digit := 11 - total % 11;
        IF digit >= 10 THEN
            digit := 0;
        END IF;
        IF digit <> substring(digits, position, 1)::integer THEN
            RETURN false;
        END IF;
    END LOOP;
    RETURN true;
END
$$;

CREATE FUNCTION plpgsql_valid_cnpj(cnpj text) RETURNS boolean
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
    chars text := upper(regexp_replace(cnpj, '[^0-9A-Za-z]', '', 'g'));
    weights integer[] := ARRAY[6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2];
    total integer;
    digit integer;
BEGIN
    IF length(chars) <> 14 OR chars = repeat(substring(chars, 1, 1), 14) THEN
        RETURN false;
    END IF;
    FOR position IN 13 .. 14 LOOP
        total := 0;
        -- The first check digit weighs the base with the last 12 weights.
        FOR i IN 1 .. position - 1 LOOP
            total := total + (ascii(substring(chars, i, 1)) - 48) * weights[i + 14 - position];
        END LOOP;
        digit := 11 - total % 11;
        IF digit >= 10 THEN
            digit := 0;
        END IF;
        IF substring(chars, position, 1) <> digit::text THEN
            RETURN false;
        END IF;
    END LOOP;
    RETURN true;
END
$$;
